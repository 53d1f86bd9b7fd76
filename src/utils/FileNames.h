// One rule for the file names the program makes out of titles and names
// (proposed export names, the entries of the all-texts package), so that no
// name turns into folders, hides in a listing or reads as something else.
#pragma once

#include <cstddef>
#include <string>

// The name with every character that file systems or zip tools refuse
// (\ / : * ? " < > |), every control character (C0, DEL, C1) and every
// bidirectional control (which would make "rtl\u202Egpj.exe" show as
// "rtlexe.jpg") replaced by "_", then cut to at most maxUtf8Bytes bytes of
// UTF-8, never inside a character.
std::wstring safeFileName(const std::wstring& name, std::size_t maxUtf8Bytes = std::string::npos);
