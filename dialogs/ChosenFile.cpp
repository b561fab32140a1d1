/*
 * Reads the start of a file and replaces whole files for the choosers, turning wide paths into
 * UTF-8 for the kernel helpers.
 */
#include "dialogs/ChosenFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/kernel/OwnFiles.h"
#include "platform/kernel/RegistryFileSystem.h"
#include "platform/kernel/Utf8.h"

bool ReadFileStart(const std::wstring& path, size_t maxBytes, std::string* content) {
    // A FIFO or device chosen by name would block the window thread for good: only regular
    // files are opened, without waiting.
    int error = 0;
    const int fd = kernel::OpenRegularFile(kernel::WideToUtf8(path), kernel::Owner::Anyone, &error);
    if (fd < 0) return false;
    content->assign(maxBytes, '\0');
    size_t got = 0;
    // A read may deliver fewer bytes than asked for, so the loop goes on at got, and a call
    // interrupted by a signal is repeated. With maxBytes 0 it does not run, and the result only
    // tells whether the file opens.
    while (got < maxBytes) {
        const ssize_t n = read(fd, content->data() + got, maxBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    // Cuts off the unused zero padding: a 40-byte file read with a limit of 100 leaves 40 bytes.
    content->resize(got);
    close(fd);
    return true;
}

int WriteWholeFile(const std::wstring& path, const std::string& content) {
    return kernel::registry::ReplaceFileAtomically(kernel::WideToUtf8(path), content);
}

std::wstring WriteErrorText(const std::wstring& path, int error) {
    return L"Error: could not write file\n\n" + path + L"\n\n" +
           kernel::Utf8ToWide(std::strerror(error));
}
