#include "platform/kernel/Resources.h"

#include <algorithm>
#include <atomic>
#include <cwchar>

namespace res {
namespace {

std::atomic<const ResourceTable*> g_table{nullptr};

// The tables hold a few dozen entries each; a scan is as fast as any index would be.
template <typename T>
const T* FindById(std::span<const T>(ResourceTable::*list), int id) {
    const ResourceTable* table = Installed();
    if (!table) return nullptr;
    const std::span<const T>& entries = table->*list;
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [id](const T& entry) { return entry.id == id; });
    return it == entries.end() ? nullptr : &*it;
}

}  // namespace

void Install(const ResourceTable* table) {
    g_table.store(table, std::memory_order_release);
}

const ResourceTable* Installed() {
    return g_table.load(std::memory_order_acquire);
}

const DialogTemplate* FindDialog(int id) {
    return FindById(&ResourceTable::dialogs, id);
}
const DialogInit* FindDialogInit(int dialogId) {
    return FindById(&ResourceTable::dialogInits, dialogId);
}
const Menu* FindMenu(int id) {
    return FindById(&ResourceTable::menus, id);
}
const MenuBar* FindMenuBar(int id) {
    return FindById(&ResourceTable::menuBars, id);
}
const ImageData* FindBitmap(int id) {
    return FindById(&ResourceTable::bitmaps, id);
}
const ImageData* FindIcon(int id) {
    return FindById(&ResourceTable::icons, id);
}

const wchar_t* FindString(int id) {
    const StringEntry* entry = FindById(&ResourceTable::strings, id);
    return entry ? entry->text : nullptr;
}

}  // namespace res

int LoadString(HINSTANCE, UINT id, wchar_t* buffer, int bufferChars) {
    if (!buffer || bufferChars <= 0) return 0;
    const wchar_t* text = res::FindString(static_cast<int>(id));
    if (!text) {
        buffer[0] = L'\0';
        return 0;
    }
    const size_t count = std::min(std::wcslen(text), static_cast<size_t>(bufferChars - 1));
    std::wmemcpy(buffer, text, count);
    buffer[count] = L'\0';
    return static_cast<int>(count);
}

HINSTANCE GetModuleHandle(const wchar_t*) {
    // Any stable non-null address; resources are looked up in the installed table, not by
    // module, so the program's one module is the only one there is.
    static char programModule;
    return reinterpret_cast<HINSTANCE>(&programModule);
}
