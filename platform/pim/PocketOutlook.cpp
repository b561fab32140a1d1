/*
 * Reference-counted objects lead from the application through its folder and item collection to
 * single appointments. The first three share one Calendar by shared_ptr, so a collection still
 * works after the application that led to it is released. Logon refreshes that Calendar and
 * unlocks GetDefaultFolder; Find then starts a search, and FindNext steps through its results.
 * Each object is born with one reference, which passes to whoever asked for it.
 */
#include "platform/pim/PocketOutlook.h"

#include <atomic>
#include <memory>

#include "platform/kernel/CivilTime.h"
#include "platform/kernel/Utf8.h"
#include "platform/pim/Calendar.h"

namespace pim {
namespace {

// Reference counting and the interface answer for an object that offers one interface.
template <class Interface>
class Object : public Interface {
  public:
    Object(const IID& iid) : m_iid(iid) {}
    // Release deletes through this base class, so the destructor must be virtual for the members
    // of the derived objects to be destroyed.
    virtual ~Object() = default;
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        // A successful answer adds a reference that the caller has to release; a refused one nulls
        // the pointer and leaves the count alone.
        if (iid == m_iid || iid == IID_IUnknown) {
            AddRef();
            *object = static_cast<Interface*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        // The new count is kept in a local because the object may be gone by the time it is
        // returned.
        const ULONG left = --m_references;
        if (left == 0) delete this;
        return left;
    }

  private:
    // A reference, not a copy: the IID passed in must outlive the object, as the namespace-scope
    // constants used below do.
    const IID& m_iid;
    std::atomic<ULONG> m_references{1};
};

// Moves the creator's single reference to the caller. With no place to put the pointer, releasing
// that reference destroys the new object, so nothing leaks.
template <class T>
HRESULT HandOut(T* object, T** out) {
    if (!out) {
        object->Release();
        return E_POINTER;
    }
    *out = object;
    return S_OK;
}

class Appointment final : public Object<IAppointment> {
  public:
    // Holds copies, so that the item outlives its search and the files behind it.
    explicit Appointment(const FoundAppointment& found)
        : Object(IID_IAppointment),
          m_found(found),
          m_subject(kernel::Utf8ToWide(found.event->subject)) {}

    HRESULT get_Start(DATE* start) override {
        if (!start) return E_POINTER;
        SYSTEMTIME st;
        if (!kernel::MillisecondsToSystemTime(LocalWallOfUtc(m_found.startUtc) * 1000, &st) ||
            !SystemTimeToVariantTime(&st, start))
            return E_FAIL;
        return S_OK;
    }
    HRESULT get_Duration(long* minutes) override {
        if (!minutes) return E_POINTER;
        *minutes = m_found.minutes;
        return S_OK;
    }
    HRESULT get_Subject(BSTR* subject) override {
        if (!subject) return E_POINTER;
        *subject = SysAllocString(m_subject.c_str());
        return *subject ? S_OK : E_OUTOFMEMORY;
    }

  private:
    FoundAppointment m_found;
    std::wstring m_subject;
};

class Collection final : public Object<IPOutlookItemCollection> {
  public:
    explicit Collection(std::shared_ptr<Calendar> calendar)
        : Object(IID_IPOutlookItemCollection), m_calendar(std::move(calendar)) {}

    HRESULT put_IncludeRecurrences(VARIANT_BOOL include) override {
        // Read only when Find runs, so a change here does not affect the search already being
        // stepped through.
        m_expand = include != VARIANT_FALSE;
        return S_OK;
    }
    HRESULT Find(BSTR restriction, IAppointment** item) override {
        if (!item) return E_POINTER;
        *item = nullptr;
        // The previous search is replaced even when the text is rejected, so FindNext after a
        // failed Find reports S_FALSE and not stale matches.
        m_search = m_calendar->Search(
            std::wstring(restriction ? restriction : L"", SysStringLen(restriction)), m_expand);
        m_next = 0;
        if (!m_search) return E_INVALIDARG;
        return FindNext(item);
    }
    HRESULT FindNext(IAppointment** item) override {
        if (!item) return E_POINTER;
        *item = nullptr;
        const FoundAppointment* found = m_search ? m_search->At(m_next) : nullptr;
        if (!found) return S_FALSE;
        // Advances only after a hit, so further calls past the last match ask for the same index
        // again.
        ++m_next;
        *item = new Appointment(*found);
        return S_OK;
    }

  private:
    std::shared_ptr<Calendar> m_calendar;
    std::shared_ptr<AppointmentSearch> m_search;
    size_t m_next = 0;
    bool m_expand = false;
};

class Folder final : public Object<IFolder> {
  public:
    explicit Folder(std::shared_ptr<Calendar> calendar)
        : Object(IID_IFolder), m_calendar(std::move(calendar)) {}
    HRESULT get_Items(IPOutlookItemCollection** items) override {
        return HandOut<IPOutlookItemCollection>(new Collection(m_calendar), items);
    }

  private:
    std::shared_ptr<Calendar> m_calendar;
};

class Application final : public Object<IPOutlookApp> {
  public:
    // Every application object gets a Calendar of its own, so a log-on refreshes only what was
    // reached through that object.
    Application() : Object(IID_IPOutlookApp), m_calendar(std::make_shared<Calendar>()) {}

    HRESULT Logon(long) override {
        m_calendar->Refresh();
        m_loggedOn = true;
        return S_OK;
    }
    HRESULT Logoff() override {
        m_loggedOn = false;
        return S_OK;
    }
    HRESULT GetDefaultFolder(int kind, IFolder** folder) override {
        if (!folder) return E_POINTER;
        *folder = nullptr;
        // The log-on state is checked before the folder kind, and only here: folders handed out
        // earlier keep working after Logoff.
        if (!m_loggedOn) return E_FAIL;
        if (kind != olFolderCalendar) return E_INVALIDARG;
        return HandOut<IFolder>(new Folder(m_calendar), folder);
    }

  private:
    std::shared_ptr<Calendar> m_calendar;
    bool m_loggedOn = false;
};

}  // namespace

void InstallCalendarComponent() {
    kernel::RegisterComClass(L"PocketOutlook.Application", CLSID_Application,
                             []() -> IUnknown* { return new Application; });
}

}  // namespace pim
