// The windows that own the input while a modal loop runs. The application's
// event filter asks for the newest one and lets only events of windows inside
// it through (GlobalEventCatcher::dispatchEvent's restriction).
#pragma once

class wxWindow;

class ModalScope {
public:
    explicit ModalScope(wxWindow* window);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // The window of the newest scope that still has one; null when none.
    static wxWindow* getCurrentWindow();
    // Forgets the window in every scope, so a destroyed window restricts nothing.
    static void dropWindow(const wxWindow* window);
    static int countScopes();

private:
    wxWindow* window;
};
