#include "base/Mail.h"

#include "base/DataFolder.h"

#include <Poco/URI.h>

#include <wx/stdpaths.h>

Mail::Mail(const wxString& recipient, const wxString& subject) : recipient(recipient), subject(encode(subject)) {}

wxString Mail::encode(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string encoded;
    // An unconvertible text (a lone surrogate) encodes as nothing.
    Poco::URI::encode(std::string(utf8.data(), utf8.length()), "&+#?=", encoded);
    return wxString::FromAscii(encoded.c_str());
}

void Mail::newLine()
{
    body += L"%0A";
}

void Mail::append(const wxString& text)
{
    body += encode(text);
}

void Mail::addLine(const wxString& text)
{
    if (!body.empty())
        newLine();
    append(text);
}

wxString Mail::getLink() const
{
    wxString link = L"mailto:" + encode(recipient);
    wxString separator = L"?";
    if (!subject.empty()) {
        link += L"?subject=" + subject;
        separator = L"&";
    }
    if (!body.empty())
        link += separator + L"body=" + body;
    return link;
}

wxString Mail::getPlainBody() const
{
    std::string decoded;
    Poco::URI::decode(body.ToStdString(), decoded);
    return wxString::FromUTF8(decoded);
}

const AppDirectories& AppDirectories::get()
{
    static const AppDirectories directories;
    return directories;
}

wxString AppDirectories::getExecutionDirectory() const
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

wxFileName AppDirectories::getPreferenceDirectory() const
{
    return wxFileName::DirName(getUserDataFolder());
}
