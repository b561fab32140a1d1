#include "platform/kernel/LocaleInfo.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <string>

#include "platform/kernel/Errors.h"

namespace {

// The locale of the environment, rebuilt when the environment names another one.
class TimeLocale {
  public:
    ~TimeLocale() { Free(); }

    // Runs `fn(locale)` with the current locale under the lock.
    template <typename Fn>
    auto With(Fn fn) {
        std::lock_guard lock(m_mutex);
        const std::string wanted = EnvironmentName();
        if (!m_locale || wanted != m_requested) Rebuild(wanted);
        return fn(m_locale);
    }

    std::string Name() {
        return With([this](locale_t) { return m_name; });
    }

  private:
    static std::string EnvironmentName() {
        for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
            const char* value = std::getenv(var);
            if (value && *value) return value;
        }
        return "C";
    }

    // C.UTF-8 names the days, months and the AM/PM marks as C does, in ASCII: C's built-in
    // locale gives them without reading C.UTF-8's files (about 200 KB resident, and a lookup
    // of the conversion modules).
    static bool NamedAsC(const std::string& name) {
        for (const char* c : {"C", "POSIX", "C.UTF-8", "C.utf8"})
            if (name == c) return true;
        return false;
    }

    void Rebuild(const std::string& wanted) {
        Free();
        m_requested = wanted;
        // Every category from the one name (the character type decodes the names in their own
        // codeset); a locale made of several names would keep a composite name glibc never frees.
        for (const std::string& name : {wanted, std::string("C.UTF-8"), std::string("C")}) {
            m_locale = newlocale(LC_ALL_MASK, NamedAsC(name) ? "C" : name.c_str(), locale_t{});
            if (m_locale) {
                m_name = name;
                return;
            }
        }
    }

    void Free() {
        if (m_locale) freelocale(m_locale);
        m_locale = locale_t{};
    }

    std::mutex m_mutex;
    locale_t m_locale{};
    std::string m_requested;
    std::string m_name = "C";
};

TimeLocale& CurrentTimeLocale() {
    static TimeLocale locale;
    return locale;
}

// glibc's item for a locale-information type; -1 when there is none.
int LanginfoItem(LCTYPE type) {
    if (type == LOCALE_S1159) return AM_STR;
    if (type == LOCALE_S2359) return PM_STR;
    // Windows counts Monday first and ends with Sunday; glibc starts with Sunday.
    if (type >= LOCALE_SDAYNAME1 && type <= LOCALE_SDAYNAME7)
        return DAY_1 + static_cast<int>((type - LOCALE_SDAYNAME1 + 1) % 7);
    if (type >= LOCALE_SABBREVDAYNAME1 && type <= LOCALE_SABBREVDAYNAME7)
        return ABDAY_1 + static_cast<int>((type - LOCALE_SABBREVDAYNAME1 + 1) % 7);
    if (type >= LOCALE_SMONTHNAME1 && type < LOCALE_SMONTHNAME1 + 12)
        return MON_1 + static_cast<int>(type - LOCALE_SMONTHNAME1);
    if (type >= LOCALE_SABBREVMONTHNAME1 && type < LOCALE_SABBREVMONTHNAME1 + 12)
        return ABMON_1 + static_cast<int>(type - LOCALE_SABBREVMONTHNAME1);
    return -1;
}

std::wstring Decode(const char* text, locale_t locale) {
    const locale_t previous = uselocale(locale);
    std::wstring result;
    std::mbstate_t state{};
    const char* p = text;
    const size_t length = std::mbsrtowcs(nullptr, &p, 0, &state);
    if (length != static_cast<size_t>(-1)) {
        result.resize(length);
        p = text;
        state = std::mbstate_t{};
        std::mbsrtowcs(result.data(), &p, length, &state);
    }
    uselocale(previous);
    return result;
}

}  // namespace

int GetLocaleInfo(LCID, LCTYPE type, LPWSTR data, int chars) {
    const int item = LanginfoItem(type);
    if (item < 0 || chars < 0 || (chars > 0 && !data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::wstring text = CurrentTimeLocale().With([item](locale_t locale) {
        return Decode(nl_langinfo_l(static_cast<nl_item>(item), locale), locale);
    });
    const int needed = static_cast<int>(text.size()) + 1;
    if (chars == 0) return needed;
    if (needed > chars) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(data, text.c_str(), static_cast<size_t>(needed));
    return needed;
}

namespace kernel {

const char* TimeLocaleName() {
    static thread_local std::string name;
    name = CurrentTimeLocale().Name();
    return name.c_str();
}

}  // namespace kernel
