/*
 * Puts each problem the parser reports on standard output and in the log, and keeps the first
 * error's text. All three severities go through report, which throws out of the parse once errors
 * reach MAX_PROBLEMS.
 */
#include "project/XmlErrorHandler.h"

#include <iostream>

#include "project/XmlText.h"
#include "utils/HeldLog.h"

void XmlErrorHandler::error(const xercesc::SAXParseException& problem)
{
    report("[XERCES ERROR] ", problem, true);
}

void XmlErrorHandler::fatalError(const xercesc::SAXParseException& problem)
{
    report("[XERCES FATAL ERROR] ", problem, true);
}

void XmlErrorHandler::warning(const xercesc::SAXParseException& problem)
{
    report("[XERCES WARNING] ", problem, false);
}

void XmlErrorHandler::report(const char* prefix, const xercesc::SAXParseException& problem,
                             bool isError)
{
    const std::string reason = utf8FromXml(problem.getMessage()) + " in line " +
                               std::to_string(problem.getLineNumber()) + ":" +
                               std::to_string(problem.getColumnNumber());
    std::cout << prefix << reason << std::endl;
    if (isError) {
        logMessage("ERROR: " + wxString(prefix) + wxString::FromUTF8(reason));
        // Later errors leave this text alone, so it names the earliest one met.
        if (m_firstError.empty())
            m_firstError = reason;
    } else {
        logMessage(wxString(prefix) + wxString::FromUTF8(reason));
    }
    // For a warning the && skips the increment, so warnings never use up the limit.
    if (isError && ++m_problems == MAX_PROBLEMS) {
        std::cout << "[XERCES] More than " << MAX_PROBLEMS << " problems; reading stopped." << std::endl;
        throw TooManyProblems();
    }
}
