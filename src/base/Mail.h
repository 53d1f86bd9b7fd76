// A mail composed for the user's mail program: recipient, subject and body,
// handed over as a mailto link.
#pragma once

#include <wx/filename.h>
#include <wx/string.h>

class Mail {
public:
    Mail(const wxString& recipient, const wxString& subject);
    virtual ~Mail() = default;

    // Percent-encoded UTF-8, as a mailto link's header fields need it.
    static wxString encode(const wxString& text);

    void newLine();
    void append(const wxString& text);
    // Starts a new line unless the body is still empty.
    void addLine(const wxString& text);

    wxString getLink() const;
    const wxString& getRecipient() const { return recipient; }
    // The body as the user will read it.
    wxString getPlainBody() const;

private:
    wxString recipient;
    wxString subject; // encoded
    wxString body;    // encoded
};

// The program's folders as the support team needs to know them.
class AppDirectories {
public:
    static const AppDirectories& get();
    // The running executable's folder, ending with a separator.
    wxString getExecutionDirectory() const;
    // The folder that holds the settings (the per-user data folder).
    wxFileName getPreferenceDirectory() const;
};
