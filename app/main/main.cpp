// The program file: its options, one instance, a host window, the device layers, then the
// application.
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "platform/host/Host.h"
#include "platform/kernel/SingleInstance.h"

int main(int argc, char** argv) {
    const CommandLineOutcome options = HandleCommandLine(argc, argv, stdout, stderr);
    if (!options.run) return options.exitCode;
    // Without a display there is nothing to run: say so and end before taking the instance lock.
    if (!host::HostCanStart()) return 1;
    // The window system starts before the lock too: a start that cannot show a window must not
    // hold it, or a later start would hand over to an instance nobody can see.
    std::unique_ptr<host::Host> host = host::CreateHost();
    if (!host || host->StartFailed()) return 1;
    kernel::SingleInstance instance;
    // A second start has brought the running instance to the front; that is all it does.
    if (!instance.Acquire()) return 0;
    host::InstallHost(host.get());
    instance.SetActivateHandler(ActivateRunningProgram);
    const int code = RunProgram();
    instance.SetActivateHandler(nullptr);
    host::InstallHost(nullptr);
    return host->Failed() ? 1 : code;
}
