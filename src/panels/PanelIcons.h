// The icons of the editor panels' buttons and menus, as SVG text.
#pragma once

#include <string>

const std::string& whitePencilIconSvg();
const std::string& darkPencilIconSvg();
const std::string& whiteDeleteIconSvg();
const std::string& redDeleteIconSvg();
// A speech bubble: the pin board, comments and memos.
const std::string& whiteCommentIconSvg();
const std::string& darkPlusIconSvg();
const std::string& whitePlusIconSvg();
// Three vertical dots: opens a menu.
const std::string& whiteKebabIconSvg();
const std::string& darkEraserIconSvg();
// The search bar's buttons (its close button is the white cross).
const std::string& whiteArrowLeftIconSvg();
const std::string& whiteArrowRightIconSvg();
const std::string& greyMagnifierIconSvg();
