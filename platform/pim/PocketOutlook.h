#pragma once
// The calendar object model that the clock screen asks for its next appointments: an
// application object made by its programmatic name "PocketOutlook.Application", which logs on
// and off, hands out the calendar folder and its item collection; the collection finds the
// appointments that match a restriction text (see Restriction.h), optionally with the
// occurrences of recurring ones, in start order. Behind it are the user's iCalendar files
// (CalendarFiles.h), looked at again at each log-on and never written.
#include "platform/kernel/BStr.h"
#include "platform/kernel/Com.h"
#include "platform/kernel/OleDate.h"

using VARIANT_BOOL = short;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr int olFolderCalendar = 9;

struct IAppointment;
struct IFolder;
struct IPOutlookItemCollection;

// {05058F22-20BE-11D2-8F18-0000F87A4335}
constexpr IID IID_IPOutlookApp = {
    0x05058F22, 0x20BE, 0x11D2, {0x8F, 0x18, 0x00, 0x00, 0xF8, 0x7A, 0x43, 0x35}};
// Ours, for the interfaces only this layer hands out.
constexpr IID IID_IFolder = {
    0x6E1B7A10, 0x3C2D, 0x4F5E, {0x9A, 0x01, 0x56, 0x6F, 0x72, 0x6C, 0x69, 0x01}};
constexpr IID IID_IPOutlookItemCollection = {
    0x6E1B7A10, 0x3C2D, 0x4F5E, {0x9A, 0x01, 0x56, 0x6F, 0x72, 0x6C, 0x69, 0x02}};
constexpr IID IID_IAppointment = {
    0x6E1B7A10, 0x3C2D, 0x4F5E, {0x9A, 0x01, 0x56, 0x6F, 0x72, 0x6C, 0x69, 0x03}};
constexpr CLSID CLSID_Application = {
    0x6E1B7A10, 0x3C2D, 0x4F5E, {0x9A, 0x01, 0x56, 0x6F, 0x72, 0x6C, 0x69, 0x00}};

struct IPOutlookApp : IUnknown {
    // Looks at the calendar files again. `parent` is unused (no log-on dialog here).
    virtual HRESULT Logon(long parent) = 0;
    virtual HRESULT Logoff() = 0;
    // E_FAIL unless logged on; E_INVALIDARG for a folder kind other than the calendar.
    virtual HRESULT GetDefaultFolder(int kind, IFolder** folder) = 0;
};

struct IFolder : IUnknown {
    virtual HRESULT get_Items(IPOutlookItemCollection** items) = 0;
};

struct IPOutlookItemCollection : IUnknown {
    // Whether the searches that follow yield each occurrence of a recurring appointment (true)
    // or the appointment once, at its first start (false, the default).
    virtual HRESULT put_IncludeRecurrences(VARIANT_BOOL include) = 0;
    // S_OK with the first match, S_FALSE and null when nothing matches, E_INVALIDARG for a text
    // that is not a restriction.
    virtual HRESULT Find(BSTR restriction, IAppointment** item) = 0;
    // S_OK with the next match of the last Find, S_FALSE and null after the last.
    virtual HRESULT FindNext(IAppointment** item) = 0;
};

struct IAppointment : IUnknown {
    // Local time.
    virtual HRESULT get_Start(DATE* start) = 0;
    // Minutes.
    virtual HRESULT get_Duration(long* minutes) = 0;
    // A new string the caller frees with SysFreeString.
    virtual HRESULT get_Subject(BSTR* subject) = 0;
};

namespace pim {
// Makes "PocketOutlook.Application" available to CLSIDFromProgID and CoCreateInstance.
void InstallCalendarComponent();
}  // namespace pim
