/*
 * Builds, inspects and walks D-Bus messages through the function table that Library() returns. A
 * Message holds one counted reference, with null as the empty message, which MethodCall and Signal
 * return when the library is absent or a name fails its check. Writer keeps a stack of append
 * iterators whose back is the innermost open container, and an ok flag that turns later appends
 * into no-ops once it is false, so a whole chain can be tested once through Ok(). Reader keeps a
 * similar stack of read iterators, and its typed reads move on only when the type matches.
 */
#include "platform/kernel/DBusMessage.h"

#include <utility>
#include <vector>

#include "platform/kernel/DBusLibrary.h"
#include "platform/kernel/Utf8.h"

namespace kernel::dbus {
namespace {

std::string Text(const char* s) {
    return s != nullptr ? std::string(s) : std::string();
}

// libdbus aborts on a string that is not UTF-8; such bytes are sent as U+FFFD.
std::string ValidUtf8(std::string_view value) {
    // Cuts at the first NUL, where c_str() would end for libdbus anyway; with none, find gives
    // npos and substr keeps the whole value.
    std::string text(value.substr(0, value.find('\0')));
    if (Library()->dbus_validate_utf8(text.c_str(), nullptr)) return text;
    std::wstring wide = Utf8ToWide(text);
    for (wchar_t& c : wide) {
        // Surrogates have no valid UTF-8 form: 0xD800 and 0xDFFF are replaced, while 0xD7FF and
        // 0xE000 stay.
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    }
    return WideToUtf8(wide);
}

bool ValidPath(const std::string& path) {
    return Library()->dbus_validate_path(path.c_str(), nullptr);
}

}  // namespace

bool Available() {
    return Library() != nullptr;
}

Message::~Message() {
    if (m_raw != nullptr) Library()->dbus_message_unref(m_raw);
}

Message::Message(const Message& other) : m_raw(other.m_raw) {
    if (m_raw != nullptr) Library()->dbus_message_ref(m_raw);
}

Message& Message::operator=(const Message& other) {
    // Share takes the new reference before the move assignment drops the old one, so the message
    // survives even when both objects hold the same one.
    if (this != &other) *this = Share(other.m_raw);
    return *this;
}

Message::Message(Message&& other) noexcept : m_raw(std::exchange(other.m_raw, nullptr)) {}

Message& Message::operator=(Message&& other) noexcept {
    if (this != &other) {
        // Drops the reference held so far; the exchange then transfers the other one without
        // touching its count.
        if (m_raw != nullptr) Library()->dbus_message_unref(m_raw);
        m_raw = std::exchange(other.m_raw, nullptr);
    }
    return *this;
}

// Takes the pointer without raising the count. That suits the dbus_message_new functions, which
// hand the caller a reference of its own, or null when memory runs out, giving an empty message.
Message Message::Adopt(DBusMessage* raw) {
    Message message;
    message.m_raw = raw;
    return message;
}

Message Message::Share(DBusMessage* raw) {
    if (raw != nullptr) Library()->dbus_message_ref(raw);
    return Adopt(raw);
}

Message Message::MethodCall(const std::string& destination, const std::string& path,
                            const std::string& interface, const std::string& method) {
    const Functions* f = Library();
    if (f == nullptr) return {};
    // Destination and interface are optional: an empty one skips its check and is passed on as
    // null, because libdbus takes null as absent but an empty string as an invalid name. Path and
    // method are required.
    if ((!destination.empty() && !f->dbus_validate_bus_name(destination.c_str(), nullptr)) ||
        !ValidPath(path) ||
        (!interface.empty() && !f->dbus_validate_interface(interface.c_str(), nullptr)) ||
        !f->dbus_validate_member(method.c_str(), nullptr)) {
        return {};
    }
    return Adopt(f->dbus_message_new_method_call(
        destination.empty() ? nullptr : destination.c_str(), path.c_str(),
        interface.empty() ? nullptr : interface.c_str(), method.c_str()));
}

Message Message::Signal(const std::string& path, const std::string& interface,
                        const std::string& name) {
    const Functions* f = Library();
    if (f == nullptr) return {};
    // Unlike in MethodCall, an empty interface fails here, since a signal must carry one.
    if (!ValidPath(path) || !f->dbus_validate_interface(interface.c_str(), nullptr) ||
        !f->dbus_validate_member(name.c_str(), nullptr)) {
        return {};
    }
    return Adopt(f->dbus_message_new_signal(path.c_str(), interface.c_str(), name.c_str()));
}

Message Message::Reply() const {
    // Type() is Invalid for an empty message, so this test also keeps a null m_raw away from
    // libdbus.
    if (Type() != MessageType::MethodCall) return {};
    return Adopt(Library()->dbus_message_new_method_return(m_raw));
}

Message Message::ErrorReply(const std::string& errorName, const std::string& text) const {
    if (Type() != MessageType::MethodCall) return {};
    if (!Library()->dbus_validate_error_name(errorName.c_str(), nullptr)) return {};
    return Adopt(
        Library()->dbus_message_new_error(m_raw, errorName.c_str(), ValidUtf8(text).c_str()));
}

MessageType Message::Type() const {
    if (m_raw == nullptr) return MessageType::Invalid;
    switch (Library()->dbus_message_get_type(m_raw)) {
        case DBUS_MESSAGE_TYPE_METHOD_CALL:
            return MessageType::MethodCall;
        case DBUS_MESSAGE_TYPE_METHOD_RETURN:
            return MessageType::MethodReturn;
        case DBUS_MESSAGE_TYPE_ERROR:
            return MessageType::Error;
        case DBUS_MESSAGE_TYPE_SIGNAL:
            return MessageType::Signal;
        default:
            return MessageType::Invalid;
    }
}

// A getter returns null for a header field the message lacks, and Text makes that an empty string,
// so a missing field and an empty message look alike. Returning a copy matters, as the getter's
// pointer belongs to the message.
#define VORLIX_DBUS_HEADER_FIELD(Method, getter)                                  \
    std::string Message::Method() const {                                         \
        return m_raw != nullptr ? Text(Library()->getter(m_raw)) : std::string(); \
    }
VORLIX_DBUS_HEADER_FIELD(Path, dbus_message_get_path)
VORLIX_DBUS_HEADER_FIELD(Interface, dbus_message_get_interface)
VORLIX_DBUS_HEADER_FIELD(Member, dbus_message_get_member)
VORLIX_DBUS_HEADER_FIELD(Sender, dbus_message_get_sender)
VORLIX_DBUS_HEADER_FIELD(Destination, dbus_message_get_destination)
VORLIX_DBUS_HEADER_FIELD(Signature, dbus_message_get_signature)
VORLIX_DBUS_HEADER_FIELD(ErrorName, dbus_message_get_error_name)
#undef VORLIX_DBUS_HEADER_FIELD

bool Message::NoReplyExpected() const {
    return m_raw != nullptr && Library()->dbus_message_get_no_reply(m_raw);
}

void Message::SetNoReplyExpected(bool noReply) {
    if (m_raw != nullptr) Library()->dbus_message_set_no_reply(m_raw, noReply);
}

bool Message::Is(std::string_view interface, std::string_view member) const {
    const MessageType type = Type();
    // Also turns away the empty message, so m_raw is not null below.
    if (type != MessageType::MethodCall && type != MessageType::Signal) return false;
    const char* i = Library()->dbus_message_get_interface(m_raw);
    const char* m = Library()->dbus_message_get_member(m_raw);
    // A method call may come without an interface; it then matches nothing here, even if the
    // member is the same.
    return i != nullptr && m != nullptr && interface == i && member == m;
}

// ---- Writer

struct Writer::State {
    Message* message = nullptr;
    // The open iterators, the body's first; libdbus keeps pointers to the parent, so they never
    // move once opened.
    std::vector<std::unique_ptr<DBusMessageIter>> open;
    // Once false it stays false: each step that could set it returns first.
    bool ok = true;

    DBusMessageIter* Top() { return open.back().get(); }
    // The value is passed by address, and for strings and paths that is the address of a char
    // pointer, not the characters.
    void Basic(int type, const void* value) {
        if (!ok) return;
        ok = Library()->dbus_message_iter_append_basic(Top(), type, value);
    }
    void Open(int type, const char* signature) {
        if (!ok) return;
        auto child = std::make_unique<DBusMessageIter>();
        ok = Library()->dbus_message_iter_open_container(Top(), type, signature, child.get());
        // Pushed only on success, so whatever lies above the body's iterator is a container that
        // still has to be closed or abandoned.
        if (ok) open.push_back(std::move(child));
    }
};

Writer::Writer(Message& message) : m_state(std::make_unique<State>()) {
    m_state->message = &message;
    // Pushed even for an empty message: Top() then has an element to return, and the number of
    // open containers is the size minus one.
    m_state->open.push_back(std::make_unique<DBusMessageIter>());
    if (message) {
        Library()->dbus_message_iter_init_append(message.Raw(), m_state->Top());
    } else {
        m_state->ok = false;
    }
}

Writer::~Writer() {
    // Goes from the innermost outwards, because libdbus wants each child together with its parent.
    // With body, array and struct on the stack, the struct is abandoned against the array, then
    // the array against the body.
    while (m_state->open.size() > 1) {
        auto child = std::move(m_state->open.back());
        m_state->open.pop_back();
        Library()->dbus_message_iter_abandon_container_if_open(m_state->Top(), child.get());
    }
}

Writer& Writer::Bool(bool value) {
    // dbus_bool_t is 32 bits wide, so libdbus would read past the end of a C++ bool given by
    // address.
    const dbus_bool_t v = value ? TRUE : FALSE;
    m_state->Basic(DBUS_TYPE_BOOLEAN, &v);
    return *this;
}
Writer& Writer::Byte(uint8_t value) {
    m_state->Basic(DBUS_TYPE_BYTE, &value);
    return *this;
}
Writer& Writer::Int32(int32_t value) {
    m_state->Basic(DBUS_TYPE_INT32, &value);
    return *this;
}
Writer& Writer::UInt32(uint32_t value) {
    m_state->Basic(DBUS_TYPE_UINT32, &value);
    return *this;
}
Writer& Writer::Int64(int64_t value) {
    const dbus_int64_t v = value;
    m_state->Basic(DBUS_TYPE_INT64, &v);
    return *this;
}
Writer& Writer::UInt64(uint64_t value) {
    const dbus_uint64_t v = value;
    m_state->Basic(DBUS_TYPE_UINT64, &v);
    return *this;
}
Writer& Writer::Double(double value) {
    m_state->Basic(DBUS_TYPE_DOUBLE, &value);
    return *this;
}
Writer& Writer::String(std::string_view value) {
    // Basic tests ok too, but ValidUtf8 comes first and uses the library without a null check; for
    // an empty message the library may not be loaded.
    if (!m_state->ok) return *this;
    const std::string text = ValidUtf8(value);
    const char* p = text.c_str();
    m_state->Basic(DBUS_TYPE_STRING, &p);
    return *this;
}
Writer& Writer::ObjectPath(std::string_view value) {
    if (!m_state->ok) return *this;
    const std::string path(value);
    if (!ValidPath(path)) {
        m_state->ok = false;
        return *this;
    }
    const char* p = path.c_str();
    m_state->Basic(DBUS_TYPE_OBJECT_PATH, &p);
    return *this;
}
Writer& Writer::OpenArray(const char* signature) {
    m_state->Open(DBUS_TYPE_ARRAY, signature);
    return *this;
}
Writer& Writer::OpenStruct() {
    m_state->Open(DBUS_TYPE_STRUCT, nullptr);
    return *this;
}
Writer& Writer::OpenDictEntry() {
    m_state->Open(DBUS_TYPE_DICT_ENTRY, nullptr);
    return *this;
}
Writer& Writer::OpenVariant(const char* signature) {
    m_state->Open(DBUS_TYPE_VARIANT, signature);
    return *this;
}
Writer& Writer::Close() {
    if (!m_state->ok) return *this;
    // Only the body's iterator is left, so there is no container to close and the call counts as a
    // failure.
    if (m_state->open.size() < 2) {
        m_state->ok = false;
        return *this;
    }
    auto child = std::move(m_state->open.back());
    // Popped before the close, so that Top() is the parent libdbus expects.
    m_state->open.pop_back();
    m_state->ok = Library()->dbus_message_iter_close_container(m_state->Top(), child.get());
    return *this;
}
bool Writer::Ok() const {
    // A container still open makes this false as well, even if no append failed.
    return m_state->ok && m_state->open.size() == 1;
}

// ---- Reader

struct Reader::State {
    // The iterators point into the message: the reader holds its own reference, so one made
    // from a temporary (a call's reply) stays valid.
    Message message;
    std::vector<DBusMessageIter> levels;  // copies are fine for reading
    DBusMessageIter& Top() { return levels.back(); }
    // Without a level, for an empty message or body, the type is 0; typed reads then fail before
    // they reach Top().
    int Type() { return levels.empty() ? 0 : Library()->dbus_message_iter_get_arg_type(&Top()); }
    template <typename T>
    bool Basic(int type, T* out) {
        // On a mismatch neither the output nor the position changes, so a caller can try another
        // type.
        if (Type() != type) return false;
        Library()->dbus_message_iter_get_basic(&Top(), out);
        Library()->dbus_message_iter_next(&Top());
        return true;
    }
};

Reader::Reader(const Message& message) : m_state(std::make_unique<State>()) {
    if (!message) return;
    m_state->message = message;
    DBusMessageIter body;
    // An empty body leaves the reader at its end.
    if (Library()->dbus_message_iter_init(m_state->message.Raw(), &body))
        m_state->levels.push_back(body);
}

Reader::~Reader() = default;

int Reader::Peek() const {
    const int type = m_state->Type();
    return type == DBUS_TYPE_INVALID ? 0 : type;
}

bool Reader::Bool(bool* value) {
    dbus_bool_t v = FALSE;
    if (!m_state->Basic(DBUS_TYPE_BOOLEAN, &v)) return false;
    *value = v != FALSE;
    return true;
}
bool Reader::Byte(uint8_t* value) {
    return m_state->Basic(DBUS_TYPE_BYTE, value);
}
bool Reader::Int32(int32_t* value) {
    return m_state->Basic(DBUS_TYPE_INT32, value);
}
bool Reader::UInt32(uint32_t* value) {
    return m_state->Basic(DBUS_TYPE_UINT32, value);
}
bool Reader::Int64(int64_t* value) {
    dbus_int64_t v = 0;
    if (!m_state->Basic(DBUS_TYPE_INT64, &v)) return false;
    *value = v;
    return true;
}
bool Reader::UInt64(uint64_t* value) {
    dbus_uint64_t v = 0;
    if (!m_state->Basic(DBUS_TYPE_UINT64, &v)) return false;
    *value = v;
    return true;
}
bool Reader::Double(double* value) {
    return m_state->Basic(DBUS_TYPE_DOUBLE, value);
}
bool Reader::String(std::string* value) {
    const int type = m_state->Type();
    if (type != DBUS_TYPE_STRING && type != DBUS_TYPE_OBJECT_PATH && type != DBUS_TYPE_SIGNATURE)
        return false;
    const char* s = nullptr;
    // Asks for the type just found, so the check in Basic passes and the reader moves on; all
    // three types are read as a char pointer.
    m_state->Basic(type, &s);
    *value = Text(s);
    return true;
}
bool Reader::Enter() {
    const int type = m_state->Type();
    if (type != DBUS_TYPE_ARRAY && type != DBUS_TYPE_STRUCT && type != DBUS_TYPE_DICT_ENTRY &&
        type != DBUS_TYPE_VARIANT)
        return false;
    DBusMessageIter child;
    // The parent iterator stays on the container while the child walks its contents.
    Library()->dbus_message_iter_recurse(&m_state->Top(), &child);
    m_state->levels.push_back(child);
    return true;
}
bool Reader::Leave() {
    // The body's own level cannot be left, only one that Enter added.
    if (m_state->levels.size() < 2) return false;
    m_state->levels.pop_back();
    // Steps the parent past the container, whether or not its contents were read to the end.
    Library()->dbus_message_iter_next(&m_state->Top());
    return true;
}
bool Reader::Skip() {
    if (Peek() == 0) return false;
    Library()->dbus_message_iter_next(&m_state->Top());
    return true;
}

}  // namespace kernel::dbus
