#pragma once
// SDL is loaded when something first uses it, not linked: a program on an X11 desktop that has
// played no sound maps none of libSDL2 and what it pulls in (PulseAudio, ALSA, Wayland, DRM,
// D-Bus...). The SDL host and SDL audio call SDL through one table, resolved all at once.
#include <SDL2/SDL.h>

#include <mutex>
#include <optional>
#include <string>

#include "platform/kernel/SharedLibrary.h"

// The header that declares it brings in Xlib, whose macros clash with our names.
struct SDL_SysWMinfo;

namespace host {

// Every SDL function the program calls, but SDL_GetWindowWMInfo (below).
// clang-format off
#define VORLIX_SDL_FUNCTIONS(X) \
    /* video and events */ \
    X(SDL_Init) \
    X(SDL_QuitSubSystem) \
    X(SDL_GetCurrentVideoDriver) \
    X(SDL_RegisterEvents) \
    X(SDL_TLSCleanup) \
    X(SDL_GetError) \
    X(SDL_SetHint) \
    X(SDL_GetHint) \
    X(SDL_PollEvent) \
    X(SDL_WaitEvent) \
    X(SDL_WaitEventTimeout) \
    X(SDL_PushEvent) \
    X(SDL_SetEventFilter) \
    X(SDL_EventState) \
    /* the window */ \
    X(SDL_CreateWindow) \
    X(SDL_DestroyWindow) \
    X(SDL_GetDisplayUsableBounds) \
    X(SDL_GetWindowBordersSize) \
    X(SDL_GetWindowDisplayIndex) \
    X(SDL_GetWindowFlags) \
    X(SDL_GetWindowPosition) \
    X(SDL_SetWindowPosition) \
    X(SDL_SetWindowSize) \
    X(SDL_SetWindowTitle) \
    X(SDL_SetWindowIcon) \
    X(SDL_RaiseWindow) \
    X(SDL_RestoreWindow) \
    X(SDL_FlashWindow) \
    /* its surface */ \
    X(SDL_GetWindowSurface) \
    X(SDL_LockSurface) \
    X(SDL_UnlockSurface) \
    X(SDL_MapRGB) \
    X(SDL_IntersectRect) \
    X(SDL_UpdateWindowSurface) \
    X(SDL_UpdateWindowSurfaceRects) \
    X(SDL_CreateRGBSurfaceWithFormatFrom) \
    X(SDL_FreeSurface) \
    /* the screen saver */ \
    X(SDL_IsScreenSaverEnabled) \
    X(SDL_DisableScreenSaver) \
    X(SDL_EnableScreenSaver) \
    /* audio */ \
    X(SDL_InitSubSystem) \
    X(SDL_OpenAudioDevice) \
    X(SDL_PauseAudioDevice) \
    X(SDL_CloseAudioDevice) \
    X(SDL_RWFromConstMem) \
    X(SDL_LoadWAV_RW) \
    X(SDL_FreeWAV) \
    X(SDL_NewAudioStream) \
    X(SDL_AudioStreamPut) \
    X(SDL_AudioStreamFlush) \
    X(SDL_AudioStreamAvailable) \
    X(SDL_AudioStreamGet) \
    X(SDL_FreeAudioStream)
// clang-format on

struct SdlApi {
#define VORLIX_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    VORLIX_SDL_FUNCTIONS(VORLIX_SDL_MEMBER)
#undef VORLIX_SDL_MEMBER
    SDL_bool (*SDL_GetWindowWMInfo)(SDL_Window*, SDL_SysWMinfo*) = nullptr;
};

class SdlLibrary {
  public:
    // Nothing is loaded until the first Get().
    explicit SdlLibrary(std::string soname);
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    // The functions, loaded at the first call from any thread; nullptr when the library or one of
    // its functions is missing, which the first call says on standard error.
    const SdlApi* Get();
    // Why Get() gave nullptr; empty otherwise.
    const std::string& Error();

  private:
    void Load();

    const std::string m_soname;
    std::once_flag m_once;
    std::optional<kernel::SharedLibrary> m_library;  // opened by the first Get()
    bool m_loaded = false;
    SdlApi m_api;
    std::string m_error;
};

// What SDL's start must find in the environment of this process: call before other threads run,
// whether SDL starts at once (the SDL host) or at the first sound.
void PrepareSdlEnvironment();

// The process's SDL (Debian's libSDL2-2.0.so.0, found as the dynamic loader finds any library).
// Never unloaded: SDL's video stays up until the process ends, and SDL audio closes at exit.
SdlLibrary& ProcessSdl();
inline const SdlApi* Sdl() {
    return ProcessSdl().Get();
}

}  // namespace host
