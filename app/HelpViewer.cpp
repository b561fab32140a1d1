#include "app/HelpViewer.h"

#include <string>

#include "platform/kernel/Process.h"

void OpenHelp() {
    const std::string page = kernel::HelpPagePath();
    kernel::StartDetached({"xdg-open", "file://" + page + "#Main_Contents"});
}
