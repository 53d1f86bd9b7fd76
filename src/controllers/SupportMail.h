// The support mail: a letter to the support team begun in the user's mail
// program, with the facts about the project and the system that help answer it.
#pragma once

#include "base/Mail.h"

#include <memory>

class Project;
class wxWindow;

// The mail for the project (an empty project counts zeros).
Mail composeSupportMail(const std::shared_ptr<Project>& project);

// Opens the mail for the current project. When no mail program takes it, the
// user is shown the support address and the mail's text is put on the
// clipboard, so the request can still be written. True when a mail program
// took the link.
bool sendSupportMail(wxWindow* parent);
