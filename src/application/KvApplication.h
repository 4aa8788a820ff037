#pragma once
// The program's start-up and end: what the application object needs before any window, the
// seven windows created in their order, and their destruction at the end.

// What the process needs before the application object: the web engine cannot start its
// sandbox as root, so it runs without one there; its contexts are shared with the
// application's.
void PrepareProcess();

// Font substitutions, the application's names, no proxy for the HTML viewer. Call once after
// the application object is made.
void InitializeApplication();

// Creates the windows in their order: FormMain first (the main window), then FormSelectDir,
// FormView, FormSetting, FormMulti, FormSetteiMulti, FormVersion; all but the main window
// hidden.
void CreateForms();

// Destroys the windows in the reverse order. The main window's close has stored its values;
// the others store nothing.
void DestroyForms();

// Shows the main window and runs the message loop until the main window closes. Only the main
// window's close runs: every other window still open stays as it is, its close handler not run,
// so it stores nothing. Returns the loop's exit code.
int RunMessageLoop();

// The whole run of the program once the application object exists: InitializeApplication,
// CreateForms, RunMessageLoop, DestroyForms. Returns the exit code. A window that cannot be
// created ends the run in the standard error box, with exit code 1 and the windows made so far
// destroyed.
int RunKelvra();
