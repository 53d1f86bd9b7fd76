// The program's entry point: the toolkit creates the application object and
// runs it.
#include "app/Quarvelyn.h"

wxIMPLEMENT_APP(Quarvelyn);
