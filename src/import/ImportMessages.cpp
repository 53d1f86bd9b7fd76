#include "import/ImportMessages.h"

#include <wx/log.h>

namespace {

class LoggedMessages : public ImportMessages {
public:
    void showFileError(const wxString& message) override { wxLogWarning("%s", message); }
    void showNotice(const wxString& message) override { wxLogWarning("%s", message); }
};

ImportMessages* installed = nullptr;

} // namespace

ImportMessages& importMessages()
{
    static LoggedMessages logged;
    return installed ? *installed : logged;
}

void setImportMessages(ImportMessages* handler)
{
    installed = handler;
}
