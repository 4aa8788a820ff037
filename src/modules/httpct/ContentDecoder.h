#pragma once
// The undoing of an HTTP content encoding ("gzip", "x-gzip", "deflate") in bounded steps: the
// body goes in as it arrives and comes out in pieces of at most a given size, so that neither a
// large body nor one that inflates a thousandfold ever sits in memory whole.
#include <QByteArray>
#include <QByteArrayView>

#include <memory>

class ContentDecoder {
public:
    // A decoder for the value of a Content-Encoding header; Supported() tells whether there is
    // one for it. No header or "identity" needs none (Needed() is false).
    explicit ContentDecoder(QByteArrayView contentEncoding);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    bool Needed() const { return FNeeded; }
    bool Supported() const { return FSupported; }

    // Takes the next bytes of the body; they are decoded by Next().
    void Feed(QByteArrayView bytes);
    // Whether bytes fed are still waiting to be decoded.
    bool Pending() const;
    // Up to maxSize bytes of the decoded body; empty when the bytes fed so far give no more.
    QByteArray Next(qsizetype maxSize);
    // The encoded body ended where it should: its last stream is complete and nothing was
    // malformed.
    bool Complete() const;

private:
    struct Stream;
    std::unique_ptr<Stream> FStream;
    QByteArray FInput;      // bytes fed and not decoded yet
    qsizetype FInputAt = 0; // where decoding goes on in FInput
    bool FNeeded = false;
    bool FSupported = false;
    bool FFailed = false;
    bool FEnded = false; // the last stream ended and no byte followed it
};
