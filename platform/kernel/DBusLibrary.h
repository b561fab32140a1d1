#pragma once
// libdbus, opened when a D-Bus connection is first wanted rather than linked: a start without
// accessibility or desktop notifications maps none of it. Only the D-Bus classes of this folder
// (DBusConnection.h, DBusMessage.h) include this header.
#include <dbus/dbus.h>

namespace kernel::dbus {

// Every libdbus function the program calls.
// clang-format off
#define VORLIX_DBUS_FUNCTIONS(X) \
    X(dbus_error_init) \
    X(dbus_error_free) \
    X(dbus_error_is_set) \
    X(dbus_validate_utf8) \
    X(dbus_validate_path) \
    X(dbus_validate_interface) \
    X(dbus_validate_member) \
    X(dbus_validate_error_name) \
    X(dbus_validate_bus_name) \
    X(dbus_bus_get_private) \
    X(dbus_bus_register) \
    X(dbus_bus_get_unique_name) \
    X(dbus_bus_add_match) \
    X(dbus_bus_remove_match) \
    X(dbus_connection_open_private) \
    X(dbus_connection_close) \
    X(dbus_connection_unref) \
    X(dbus_connection_set_exit_on_disconnect) \
    X(dbus_connection_get_unix_fd) \
    X(dbus_connection_get_is_connected) \
    X(dbus_connection_send) \
    X(dbus_connection_send_with_reply) \
    X(dbus_connection_send_with_reply_and_block) \
    X(dbus_connection_read_write) \
    X(dbus_connection_dispatch) \
    X(dbus_connection_get_dispatch_status) \
    X(dbus_connection_has_messages_to_send) \
    X(dbus_connection_add_filter) \
    X(dbus_connection_remove_filter) \
    X(dbus_connection_set_timeout_functions) \
    X(dbus_timeout_get_interval) \
    X(dbus_timeout_get_enabled) \
    X(dbus_timeout_handle) \
    X(dbus_pending_call_set_notify) \
    X(dbus_pending_call_steal_reply) \
    X(dbus_pending_call_cancel) \
    X(dbus_pending_call_unref) \
    X(dbus_message_new_method_call) \
    X(dbus_message_new_signal) \
    X(dbus_message_new_method_return) \
    X(dbus_message_new_error) \
    X(dbus_message_ref) \
    X(dbus_message_unref) \
    X(dbus_message_get_type) \
    X(dbus_message_get_path) \
    X(dbus_message_get_interface) \
    X(dbus_message_get_member) \
    X(dbus_message_get_sender) \
    X(dbus_message_get_destination) \
    X(dbus_message_get_signature) \
    X(dbus_message_get_error_name) \
    X(dbus_message_get_no_reply) \
    X(dbus_message_set_no_reply) \
    X(dbus_message_iter_init) \
    X(dbus_message_iter_init_append) \
    X(dbus_message_iter_get_arg_type) \
    X(dbus_message_iter_get_basic) \
    X(dbus_message_iter_next) \
    X(dbus_message_iter_recurse) \
    X(dbus_message_iter_append_basic) \
    X(dbus_message_iter_open_container) \
    X(dbus_message_iter_close_container) \
    X(dbus_message_iter_abandon_container_if_open)
// clang-format on

struct Functions {
#define VORLIX_DBUS_SLOT(name) decltype(&::name) name = nullptr;
    VORLIX_DBUS_FUNCTIONS(VORLIX_DBUS_SLOT)
#undef VORLIX_DBUS_SLOT
};

// The process's libdbus, opened at the first call and kept to the end; null (after one line on
// standard error) when it cannot be loaded or lacks a function.
const Functions* Library();

}  // namespace kernel::dbus
