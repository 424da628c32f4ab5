#pragma once

#include <QIcon>

// The program's icon, made once and shared by the program and its windows:
// each icon made anew from the picture parses it again, and a window whose
// icon is a new one renders it again, at four sizes, when it is shown.
QIcon programIcon();
