/* glibc's renameat2 for the browser build: RENAME_NOREPLACE as a look before the rename, which
   nothing can come between on the page's one thread; other flags are refused as unsupported. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "rename.h"

int renameat2(int olddirfd, const char *oldpath, int newdirfd, const char *newpath, unsigned int flags) {
    if ((flags & ~(unsigned int)RENAME_NOREPLACE) != 0) {
        errno = EINVAL;
        return -1;
    }
    if (flags & RENAME_NOREPLACE) {
        struct stat taken;
        if (fstatat(newdirfd, newpath, &taken, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return -1;
        }
    }
    return renameat(olddirfd, oldpath, newdirfd, newpath);
}
