#pragma once
// Opens compiled as the C library's fortified headers make them (open()
// without a mode calls __open_2, openat() __openat_2): 0 when the file
// opened, errno when it did not.
namespace fortified {
int openFile(const char* path, int flags);
int openFileAt(int dirfd, const char* path, int flags);
// Whether this build's compiler takes the fortified wrappers at all.
bool wrapped();
} // namespace fortified
