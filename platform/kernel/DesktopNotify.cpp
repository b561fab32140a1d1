/*
 * Builds the calls that show and close a desktop notification, and reads the notification's id
 * from the reply. Arguments are appended without checks in between; Ok() decides at the end
 * between the finished call and an empty message.
 */
#include "platform/kernel/DesktopNotify.h"

namespace kernel::notify {
namespace {

constexpr const char* kAppName = "Vorlix";
constexpr const char* kIcon = "vorlix";
constexpr const char* kDesktopEntry = "org.vorlix.Vorlix";
constexpr const char* kCategory = "x-vorlix.timer";
constexpr uint8_t kCriticalUrgency = 2;
constexpr int32_t kServerChoosesTimeout = -1;

}  // namespace

dbus::Message NotifyCall(const Notice& notice) {
    if (!dbus::Available()) return {};
    dbus::Message call = dbus::Message::MethodCall(kService, kPath, kInterface, "Notify");
    if (!call) return {};
    dbus::Writer w(call);
    // The appends must keep the order of the Notify signature, susssasa{sv}i, so the array and
    // dictionary are opened even if nothing goes in.
    w.String(kAppName)
        .UInt32(notice.replaces)
        .String(kIcon)
        .String(notice.summary)
        .String(notice.body);
    w.OpenArray("s");
    // Actions are a flat list of pairs, a key and then its label.
    if (!notice.dismissLabel.empty())
        w.String(kDefaultAction).String("").String(kDismissAction).String(notice.dismissLabel);
    w.Close();
    w.OpenArray("{sv}");
    w.OpenDictEntry().String("urgency").OpenVariant("y").Byte(kCriticalUrgency).Close().Close();
    w.OpenDictEntry().String("category").OpenVariant("s").String(kCategory).Close().Close();
    w.OpenDictEntry()
        .String("desktop-entry")
        .OpenVariant("s")
        .String(kDesktopEntry)
        .Close()
        .Close();
    // A 48 by 48 icon needs 48 * 48 * 4 = 9216 bytes; with any other pixel count the image hint is
    // left out.
    const size_t iconBytes = static_cast<size_t>(notice.iconWidth) * notice.iconHeight * 4;
    if (notice.iconWidth > 0 && notice.iconHeight > 0 && notice.iconRgba.size() == iconBytes) {
        // width, height, row stride, alpha, bits per sample, channels, pixels
        w.OpenDictEntry().String("image-data").OpenVariant("(iiibiiay)").OpenStruct();
        w.Int32(notice.iconWidth).Int32(notice.iconHeight).Int32(notice.iconWidth * 4).Bool(true);
        w.Int32(8).Int32(4).OpenArray("y");
        for (const uint8_t byte : notice.iconRgba) w.Byte(byte);
        // Closes the byte array, struct, variant and dict entry, in that order.
        w.Close().Close().Close().Close();
    }
    w.Close();
    w.Int32(kServerChoosesTimeout);
    return w.Ok() ? call : dbus::Message{};
}

dbus::Message CloseCall(uint32_t id) {
    if (!dbus::Available()) return {};
    dbus::Message call =
        dbus::Message::MethodCall(kService, kPath, kInterface, "CloseNotification");
    if (!call) return {};
    dbus::Writer w(call);
    w.UInt32(id);
    return w.Ok() ? call : dbus::Message{};
}

uint32_t NotifiedId(const dbus::Message& reply) {
    if (!reply || reply.Type() != dbus::MessageType::MethodReturn) return 0;
    dbus::Reader in(reply);
    uint32_t id = 0;
    // Zero means no id: an empty message, an error reply or another first argument.
    return in.UInt32(&id) ? id : 0;
}

}  // namespace kernel::notify
