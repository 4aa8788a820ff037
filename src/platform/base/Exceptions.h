#pragma once
// The error classes the program raises. Every one carries the text that the standard error
// box shows; handlers entered from Qt run inside Guarded() so that none crosses Qt code.
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FWhat.constData(); }

private:
    QString FMessage;
    QByteArray FWhat;
};

// A text that is no number where a number is needed, or a value that cannot be assigned to an
// object of another class.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    static EConvertError NotInteger(const QString& text);
    // "%s を %s に代入できません": the source's class (or "nil") and the destination's.
    static EConvertError CannotAssign(const QString& sourceClass, const QString& destClass);
};

// A file or directory operation that failed.
class EInOutError : public Exception {
public:
    EInOutError(QString message, int errorCode = 0);
    int ErrorCode;
};

// A look-up of a list line that does not exist.
class EListError : public Exception {
public:
    using Exception::Exception;
    static EListError IndexOutOfBounds(int index);
};

// An operation the control's state does not allow.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened for reading.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
    static EFOpenError CannotOpen(const QString& fileName);
};

// A file that cannot be created (or replaced) for writing.
class EFCreateError : public Exception {
public:
    using Exception::Exception;
    static EFCreateError CannotCreate(const QString& fileName);
};

// A picture whose extension has no decoder, or whose data the decoder refuses.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
    static EInvalidGraphic UnknownExtension(const QString& extension);
};

// A component name that is taken among the owner's components or is no valid name.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// A form description that cannot be read.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// A control that cannot be created, or a failing call on a control.
class EOleError : public Exception {
public:
    using Exception::Exception;
};
