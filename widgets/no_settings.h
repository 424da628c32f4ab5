// The program reads no files and keeps no settings. Qt's own file dialog
// would keep its last folder and layout in the user's QtProject.conf: this
// points Qt's user settings where no file can be made, for the whole program.
#pragma once

void keepNoQtSettings();
