/*
 * Handles a file the user has named: reading its beginning, checking whether it can be written,
 * replacing it as a whole, completing its name and wording a failure. Paths come in as wide
 * strings and are converted to UTF-8 for the file calls.
 */
#include "dialogs/ChosenFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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
    // One read may return less than requested, so it repeats until the limit or the end of the
    // file. A signal only causes another try.
    while (got < maxBytes) {
        const ssize_t n = read(fd, content->data() + got, maxBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    // Cuts the zero-filled buffer to the bytes received, so a short file gives a short string.
    content->resize(got);
    close(fd);
    return true;
}

int WriteWholeFile(const std::wstring& path, const std::string& content) {
    const std::string target = kernel::WideToUtf8(path);
    kernel::registry::RemoveStaleTemporaryFiles(target);
    return kernel::registry::ReplaceFileAtomically(target, content);
}

Existing LookAtTarget(const std::wstring& path, int* error) {
    bool exists = false;
    *error = kernel::registry::ReplaceProblem(kernel::WideToUtf8(path), &exists);
    // The error is nonzero exactly when the answer is Refused.
    if (*error) return Existing::Refused;
    return exists ? Existing::Replaceable : Existing::Nothing;
}

std::wstring WithExtension(const std::wstring& name, const std::wstring& extension) {
    // A leading dot names a hidden file; it is no extension.
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0 && dot + 1 < name.size()) return name;
    // The extension comes without its dot: with txt, both "list" and "list." become "list.txt",
    // and ".list" becomes ".list.txt".
    return (dot + 1 == name.size() ? name : name + L".") + extension;
}

std::wstring WriteErrorText(const std::wstring& path, int error) {
    return L"Error: could not write file\n\n" + path + L"\n\n" +
           kernel::Utf8ToWide(kernel::ErrorText(error));
}
