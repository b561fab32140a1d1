#pragma once
// One running program per user. The first start holds a lock file and listens on a Unix
// socket beside it, in $XDG_RUNTIME_DIR/vorlix (else $XDG_STATE_HOME/vorlix, default
// ~/.local/state/vorlix). A later start connects, sends "activate" and learns that it is not
// the first. The lock alone decides, so two starts at the same moment still give one
// instance; a socket left by a crashed instance is replaced.
#include <functional>
#include <memory>
#include <string>

namespace kernel {

class SingleInstance {
  public:
    // The folder may be given (tests); empty means the default above.
    explicit SingleInstance(std::string folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process should run: it is the first instance (and now listens), or the
    // folder cannot be used, when it runs without the guarantee rather than not at all.
    // False when another instance runs; that one has been asked to come to the front.
    bool Acquire();

    // Called on the listener thread for each "activate" from a later start. It must only post
    // a message to the window thread (PostMessage is thread-safe; nothing else is). Null
    // stops the calls.
    void SetActivateHandler(std::function<void()> handler);

    static std::string DefaultFolder();

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace kernel
