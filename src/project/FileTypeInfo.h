// The kinds of file the save dialogs offer: extension, description and the
// number that tells the caller which format to write.
#pragma once

#include <vector>

#include <wx/string.h>

class FileTypeInfo {
public:
    FileTypeInfo(wxString extension, wxString description, int type);

    wxString getExtension() const { return m_extension; }
    const wxString& getDescription() const { return m_description; }
    int getType() const { return m_type; }
    // The filter text of a file dialog: "description (*.ext)|*.ext". On GTK
    // file patterns are case-sensitive, so there a second pattern matches the
    // extension in any case ("*.qvl3;*.[qQ][vV][lL]3").
    wxString getWildcard() const;

private:
    wxString m_extension;
    wxString m_description;
    int m_type;
};

// Type numbers; each is also the index that getFileTypeInfo takes.
enum FileType : unsigned int {
    FILE_TYPE_QVL2_PROJECT = 1,
    FILE_TYPE_QVL3_PROJECT = 2,
    FILE_TYPE_REFI_CODEBOOK = 3,
    FILE_TYPE_REFI_PROJECT = 4,
    FILE_TYPE_RTF = 5,
    FILE_TYPE_ZIP_RTF = 6,
    FILE_TYPE_DOCX = 7,
    FILE_TYPE_ZIP_DOCX = 8,
};

// The process-wide descriptor of the index (1 to 8); any other index gives
// the current project format. The descriptions are looked up in the text
// store at the first call and keep that language for the rest of the run.
const FileTypeInfo& getFileTypeInfo(unsigned int index);

// The filter text of a dialog offering these types in this order.
wxString joinWildcards(const std::vector<FileTypeInfo>& types);

// The path a save dialog's answer stands for under the chosen type: a last
// extension that is a file pattern ("[dD][oO][cC][xX]") is dropped, and the
// type's extension is appended unless the name ends with it in any case.
wxString withExtension(const wxString& path, const wxString& extension);

// As withExtension, for a dialog that proposed its name with the extension
// of its first type: when another type is chosen, a name still ending in that
// extension takes the chosen type's instead (GTK's dialog keeps the name as
// it was when the type changes), so no "name.docx.rtf" comes of it.
wxString withChosenExtension(const wxString& path, const wxString& proposedExtension, const wxString& extension);

// The ready-made filter text of the open dialog stored under the key, in the
// variant meant for this platform's file dialog (the key with "_LINUX" on GTK,
// whose patterns ignore case) when the text store has it.
wxString getOpenWildcard(const wxString& key);
