/* The file mode mask a desktop process starts with, for the browser build's C library, which starts
   with 0777: every file the program made would have no permission at all, not even for itself. */
#include <sys/stat.h>

__attribute__((constructor)) static void desktopMask(void) { umask(022); }
