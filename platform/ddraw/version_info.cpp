// The file version the library carries, read back by GetFileVersionInfoW.
#include <win32/version.h>

ORVA_FILE_VERSION(1, 0, 0, 0);
