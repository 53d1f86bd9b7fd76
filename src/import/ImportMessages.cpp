/*
 * Picks the receiver of import messages: the prompt context's handler if there is one, otherwise a
 * shared fallback that logs both kinds as warnings.
 */
#include "import/ImportMessages.h"

#include "commands/PromptContext.h"

#include <wx/log.h>

namespace {

class LoggedMessages : public ImportMessages {
public:
    void showFileError(const wxString& message) override { wxLogWarning("%s", message); }
    void showNotice(const wxString& message) override { wxLogWarning("%s", message); }
};

} // namespace

ImportMessages& importMessages()
{
    static LoggedMessages logged;
    // Asked anew on each call, so a handler provided later takes over.
    ImportMessages* provided = PromptContext::provided(&PromptContext::importMessages);
    return provided ? *provided : logged;
}
