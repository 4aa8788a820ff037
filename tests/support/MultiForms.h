#pragma once
// The three windows of a multi-image fill for a test: FormMain, FormMulti and FormSetteiMulti
// made in the program's order (each loading from the settings store as it stands), destroyed
// in the reverse order when the object goes.
class MultiForms {
public:
    MultiForms();
    ~MultiForms();

    MultiForms(const MultiForms&) = delete;
    MultiForms& operator=(const MultiForms&) = delete;

    // A new FormSetteiMulti in place of the one there, made from what the store holds now.
    static void RecreateSettings();
};
