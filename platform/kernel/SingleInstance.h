#pragma once
// One running program per user. The first start holds a lock file and listens on a Unix
// socket beside it, in $XDG_RUNTIME_DIR/vorlix (else $XDG_STATE_HOME/vorlix, default
// ~/.local/state/vorlix; a runtime folder that cannot hold the lock is reported on standard
// error and the next one used). A later start connects, sends "activate" and learns that it is
// not the first. The lock alone decides, so two starts at the same moment still give one
// instance; a socket left by a crashed instance is replaced. A second lock beside the settings
// file keeps two instances started with different runtime folders off one settings file.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kernel {

class SingleInstance {
  public:
    // The folders may be given (tests); an empty `folder` means the defaults above. An empty
    // `settingsFolder` with a given `folder` takes no settings lock.
    explicit SingleInstance(std::string folder = {}, std::string settingsFolder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process should run: it is the first instance (and now listens), or no
    // lock folder can be used but the settings lock is ours (or cannot be made either), when it
    // runs without the guarantee rather than not at all. False when another instance runs; that
    // one has been asked to come to the front when it could be reached.
    bool Acquire();

    // Called on the listener thread for each "activate" from a later start. It must only post
    // a message to the window thread (PostMessage is thread-safe; nothing else is). Null
    // stops the calls.
    void SetActivateHandler(std::function<void()> handler);

    static std::vector<std::string> CandidateFolders();

    // Whether an instance holds the lock of one of `folders`. A start in progress is waited
    // for, and never finds the lock held by this look.
    static bool Running(const std::vector<std::string>& folders = CandidateFolders());

  private:
    bool LockSettings();
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace kernel
