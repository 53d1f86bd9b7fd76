// The windowless counterpart of a start with a project: a process that loads
// the project named last on its command line, without opening any window, and
// reports it the way the program reports its first paint. Timed from the
// start of its process like the program, it is what the start-up benchmark
// compares the start with a project against.
#include "project/QvProjectLoader.h"
#include "project/XmlDocument.h"

#include <wx/init.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    wxInitializer initializer;
    XmlLibraryScope xml;
    QvProjectLoader loader;
    if (!loader.load(wxString::FromUTF8(argv[argc - 1])))
        return 1;
    std::printf("FIRST PAINT %s\n", argv[argc - 1]);
    std::fflush(stdout);
    return 0;
}
