// The windows that own the input while a modal loop runs. The application's
// event filter asks for the newest one and lets only events of windows inside
// it through (GlobalEventCatcher::dispatchEvent's restriction).
#pragma once

class wxWindow;

class ModalScope {
public:
    // What becomes of input aimed at the main window outside the scope's
    // window: guarded (the filter decides), or dropped, for long work that
    // holds the main thread (a load): what was given meanwhile must not act
    // on what the work leaves behind.
    enum class Input { Guarded, Dropped };

    explicit ModalScope(wxWindow* window, Input input = Input::Guarded);
    // A dropping scope first takes the input still waiting out of the
    // toolkit's queue, so it is dropped too.
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // The window of the newest scope that still has one; null when none.
    static wxWindow* getCurrentWindow();
    // Forgets the window in every scope, so a destroyed window restricts nothing.
    static void dropWindow(const wxWindow* window);
    static int countScopes();
    // A dropping scope is open and no dialog's scope opened since.
    static bool dropsInput();
    // Counts an input the event filter dropped, for the log line that ends
    // the newest dropping scope; nothing while none is open.
    static void noteDroppedInput();

private:
    wxWindow* window;
    Input input;
    int droppedInputs = 0;
};
