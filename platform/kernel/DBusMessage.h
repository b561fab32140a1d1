#pragma once
// D-Bus messages for the program's few D-Bus peers (accessibility, desktop notifications), over
// libdbus loaded at first use (DBusLibrary.h). A Message owns one reference; Writer appends to
// its body and Reader walks it. Names and strings are checked here, since libdbus aborts the
// process on an invalid one: an invalid name gives an empty message, an invalid UTF-8 string is
// sent with its bad bytes replaced.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct DBusMessage;

namespace kernel::dbus {

// True when libdbus could be loaded (the first call loads it).
bool Available();

enum class MessageType { Invalid, MethodCall, MethodReturn, Error, Signal };

class Message {
  public:
    Message() = default;
    ~Message();
    Message(const Message& other);
    Message& operator=(const Message& other);
    Message(Message&& other) noexcept;
    Message& operator=(Message&& other) noexcept;

    static Message MethodCall(const std::string& destination, const std::string& path,
                              const std::string& interface, const std::string& method);
    static Message Signal(const std::string& path, const std::string& interface,
                          const std::string& name);
    // The method return, or an error, answering this method call.
    Message Reply() const;
    Message ErrorReply(const std::string& errorName, const std::string& text) const;

    explicit operator bool() const { return m_raw != nullptr; }
    MessageType Type() const;
    std::string Path() const;
    std::string Interface() const;
    std::string Member() const;
    std::string Sender() const;
    std::string Destination() const;
    std::string Signature() const;
    std::string ErrorName() const;  // of an error message
    // A method call whose sender wants no reply.
    bool NoReplyExpected() const;
    void SetNoReplyExpected(bool noReply);
    // True for a method call or signal of `interface` named `member`.
    bool Is(std::string_view interface, std::string_view member) const;

    // For the connection: takes over a reference, or adds one.
    static Message Adopt(DBusMessage* raw);
    static Message Share(DBusMessage* raw);
    DBusMessage* Raw() const { return m_raw; }

  private:
    DBusMessage* m_raw = nullptr;
};

// Appends arguments to a message's body. Containers are opened and closed in pairs; a Writer
// closes (abandons) what is left open when it goes. Ok() is false once anything failed (an
// allocation, a container closed too often); the message should then not be sent.
class Writer {
  public:
    explicit Writer(Message& message);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Writer& Bool(bool value);
    Writer& Byte(uint8_t value);
    Writer& Int32(int32_t value);
    Writer& UInt32(uint32_t value);
    Writer& Int64(int64_t value);
    Writer& UInt64(uint64_t value);
    Writer& Double(double value);
    Writer& String(std::string_view value);
    Writer& ObjectPath(std::string_view value);  // an invalid path fails the writer
    // `signature`: of the elements (an array), of the value (a variant).
    Writer& OpenArray(const char* signature);
    Writer& OpenStruct();
    Writer& OpenDictEntry();
    Writer& OpenVariant(const char* signature);
    Writer& Close();
    bool Ok() const;

    struct State;

  private:
    std::unique_ptr<State> m_state;
};

// Reads a message's arguments in order. Each read checks the type of the argument at hand and
// moves past it only when it matched; containers are entered and left in pairs.
class Reader {
  public:
    explicit Reader(const Message& message);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The D-Bus type code of the argument at hand ('s', 'u', 'a', 'r' for a struct, 'e' for a
    // dict entry, 'v'...), 0 at the end of the message or container.
    int Peek() const;
    bool AtEnd() const { return Peek() == 0; }
    bool Bool(bool* value);
    bool Byte(uint8_t* value);
    bool Int32(int32_t* value);
    bool UInt32(uint32_t* value);
    bool Int64(int64_t* value);
    bool UInt64(uint64_t* value);
    bool Double(double* value);
    bool String(std::string* value);  // a string, object path or signature
    // Into the array, struct, dict entry or variant at hand; Leave goes back out and past it.
    bool Enter();
    bool Leave();
    bool Skip();

    struct State;

  private:
    std::unique_ptr<State> m_state;
};

}  // namespace kernel::dbus
