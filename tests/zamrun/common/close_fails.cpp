// Preloaded into zam-run by the output tests: closing standard output fails
// with EIO after the data went, as a network file system may report a write
// it could not complete only when the file is closed.
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>

extern "C" int fclose(FILE *stream)
{
    using Close = int (*)(FILE *);
    static const auto real = reinterpret_cast<Close>(::dlsym(RTLD_NEXT, "fclose"));
    const bool standardOutput = stream == stdout;
    const int result = real(stream);
    if (!standardOutput)
        return result;
    errno = EIO;
    return EOF;
}
