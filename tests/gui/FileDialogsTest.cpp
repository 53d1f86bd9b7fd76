// The save dialog's name field follows the type the user chooses.
#include "GuiTest.h"
#include "gui/FileDialogs.h"

#include <wx/filedlg.h>

#include <gtk/gtk.h>

namespace {

// As the export's dialog offers them, in the caseless patterns of GTK.
const wxString exportTypes = "Word document (*.docx)|*.[dD][oO][cC][xX]|Rich Text Format (*.rtf)|*.[rR][tT][fF]|"
                             "Plain text (*.txt)|*.txt;*.text|All files|*";

TEST(NameForFilterTest, TheNameTakesTheChosenTypesExtension)
{
    struct Case {
        const char* name;
        int filter;
        const char* expected;
    };
    const Case cases[] = {
        {"Report.docx", 1, "Report.rtf"},        // another type's extension gives way
        {"Report.DOCX", 1, "Report.rtf"},        // in any case
        {"Report.rtf", 1, "Report.rtf"},         // already the type's
        {"Report.text", 2, "Report.text"},       // one of the type's extensions
        {"Report.rtf", 2, "Report.txt"},         // the type's first extension
        {"Report", 1, "Report.rtf"},             // none yet
        {"Interview 2.3", 1, "Interview 2.3.rtf"}, // a dot of the name stays
        {"Report.docx", 3, "Report.docx"},       // a type without an extension
        {"", 1, ""},                             // nothing typed
        {"Report.docx", 7, "Report.docx"},       // no such type
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameForFilter(c.name, exportTypes, c.filter), c.expected) << c.name << " / " << c.filter;
}

// GTK tells the dialog of the user's choice by the chooser's filter.
TEST(FollowFilterTest, TheSaveDialogsFieldFollowsTheChosenType)
{
    qvtest::TestFrame frame;
    frame.show();
    wxFileDialog dialog(frame.frame(), "Export", wxString(), "Report.docx", exportTypes,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    followFilterWithName(dialog, exportTypes);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.GetHandle());
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    ASSERT_EQ(g_slist_length(filters), 4u);
    const auto choose = [&](int index) {
        gtk_file_chooser_set_filter(chooser, GTK_FILE_FILTER(g_slist_nth_data(filters, index)));
        gchar* shown = gtk_file_chooser_get_current_name(chooser);
        const wxString name = wxString::FromUTF8(shown);
        g_free(shown);
        return name;
    };
    EXPECT_EQ(choose(1), "Report.rtf");
    EXPECT_EQ(choose(0), "Report.docx");
    EXPECT_EQ(choose(3), "Report.docx");
    g_slist_free(filters);
}

} // namespace
