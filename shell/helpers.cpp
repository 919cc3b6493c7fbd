#include "shell/helpers.h"

#include "platform/core/syserror.h"
#include "shell/cimsor.h"

#include <QString>
#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/text.h"
#include "platform/years/evtabla.h"

namespace vexo::shell {

namespace text {

std::string trim(std::string_view s) { return vexo::trim(s); }

std::string lower_ascii(std::string_view s) {
    std::string r(s);
    for (auto& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

std::string vezerlo_nelkul(std::string_view utf8) {
    bool van = false;
    for (unsigned char c : utf8) van = van || c < 0x20 || c == 0x7F || c == 0xC2;
    if (!van) return std::string(utf8);
    std::u32string u = to_u32(utf8);
    std::erase_if(u, [](char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); });
    return to_utf8(u);
}

std::u32string to_u32(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toStdU32String();
}

std::string to_utf8(std::u32string_view s) {
    return QString::fromUcs4(s.data(), qsizetype(s.size())).toStdString();
}

}  // namespace text

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits of a whole number, without its sign.
std::string digits(const Decimal& whole) { return whole.abs().to_string(0); }

}  // namespace

std::string strzero(const Decimal& n, int width) {
    if (width <= 0) return {};
    Decimal whole = n.round(0);
    std::string d = digits(whole);
    if (!n.is_valid() || whole.is_negative() || int(d.size()) > width) return std::string(size_t(width), '*');
    size_t zeros = std::min<size_t>(size_t(width) - d.size(), 16);
    return std::string(zeros, '0') + d;
}

std::string hibas_datum(int year) {
    const std::string ev = years::szoveg(year);
    return "Hibás dátum! A könyvelési év " + ev + ".01.01-től " + ev + ".12.31-ig tart.";
}

std::string estr(const Decimal& n) {
    if (n.is_zero() || !n.is_valid()) return {};
    Decimal whole = n.round(0);
    return (whole.is_negative() ? "-" : "") + digits(whole);
}

namespace {
constexpr std::array<const char*, 12> kHonap = {"január",  "február", "március",   "április",
                                                "május",   "június",  "július",    "augusztus",
                                                "szeptember", "október", "november", "december"};
constexpr std::array<const char*, 12> kHonapRov = {"jan", "feb", "mar", "apr", "maj", "jun",
                                                   "jul", "aug", "sze", "okt", "nov", "dec"};
constexpr std::array<int, 12> kHossz = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<const char*, 7> kNapok = {"vasárnap", "hétfő",   "kedd",   "szerda",
                                               "csütörtök", "péntek", "szombat"};
}  // namespace

std::string honap(int n) { return n >= 1 && n <= 12 ? kHonap[size_t(n - 1)] : ""; }
std::string honaprov(int n) { return n >= 1 && n <= 12 ? kHonapRov[size_t(n - 1)] : ""; }

int honaphossz(int month, int year) {
    if (month < 1 || month > 12) return 0;
    if (month == 2 && year % 4 == 0) return 29;
    return kHossz[size_t(month - 1)];
}

std::string napok(int n) { return n >= 1 && n <= 7 ? kNapok[size_t(n - 1)] : ""; }

std::string DayToText(Date d) { return d.is_empty() ? "" : napok(d.dow()); }

int vasarnapperhonap(int month, int year) {
    int count = 0;
    for (int day = 1; day <= honaphossz(month, year); ++day) {
        auto d = Date::from_ymd(year, month, day);  // 29 February 2100 is no date
        if (d && d->dow() == 1) ++count;
    }
    return count;
}

std::string csakszam(std::string_view s) {
    std::string r;
    for (char c : s)
        if (is_digit(c)) r += c;
    return r;
}

std::string cim_sor(std::string_view irsz, std::string_view varos, std::string_view cim) {
    std::string hely = text::trim(irsz);
    const std::string v = text::trim(varos), c = text::trim(cim);
    if (!v.empty()) hely += (hely.empty() ? "" : " ") + v;
    if (c.empty()) return hely;
    return hely.empty() ? c : hely + ", " + c;
}

std::string idezojel(std::string_view s) {
    std::string r;
    for (char c : text::trim(s))
        if (std::string_view("\".;,'").find(c) == std::string_view::npos) r += c;
    return r;
}

std::string szokereso(std::string_view s, int n) {
    std::string t = text::trim(s);
    std::string word;
    int count = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != ' ') {
            word += t[i];
        } else if (t[i + 1] != ' ') {  // a blank followed by a word ends the word before it
            if (++count == n) return word;
            word.clear();
        }
    }
    if (!word.empty()) ++count;
    return count >= n ? word : "";
}

namespace {
constexpr std::array<const char*, 10> kEgyes = {"",    "egy", "kettő", "három",  "négy",
                                                "öt",  "hat", "hét",   "nyolc", "kilenc"};
constexpr std::array<const char*, 10> kTizes = {"",      "tíz",    "húsz",    "harminc",  "negyven",
                                                "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};
}  // namespace

std::string BETUSEG(int g) {
    if (g <= 0 || g > 999) return {};
    int s = g / 100, t = g / 10 % 10, e = g % 10;
    std::string r;
    if (s) r += std::string(kEgyes[size_t(s)]) + "száz";
    if (t == 1) r += e ? "tizen" : "tíz";
    else if (t == 2) r += e ? "huszon" : "húsz";
    else r += kTizes[size_t(t)];
    r += kEgyes[size_t(e)];
    return r;
}

Result<std::string> BETUVEL(int64_t n) {
    if (n <= -1000000000 || n >= 1000000000)
        return Error(ErrorKind::Overflow, "A szám túl nagy a betűvel íráshoz: " + std::to_string(n));
    std::string r = n < 0 ? "mínusz " : "";
    int v = int(n < 0 ? -n : n);
    int millio = v / 1000000, ezer = v % 1000000 / 1000, egyes = v % 1000;
    if (millio) r += BETUSEG(millio) + "millió";
    if (ezer) r += BETUSEG(ezer) + "ezer";
    r += BETUSEG(egyes);
    return v == 0 ? std::string("nulla") : r;
}

std::string verkonvert(std::string_view version) {
    std::string v = text::trim(version);
    if (v.size() == 4) return "V0" + v;
    if (v.size() == 5) return "V" + v;
    if (v.empty() || v[0] != 'V') return "V0" + v.substr(0, 4);
    return v;
}

int verhasonlit(std::string_view a, std::string_view b) {
    // The runs of digits of a version, leading zeros dropped: "V03.71" gives 3, 71.
    auto parts = [](std::string_view v) {
        std::vector<std::string> p;
        for (size_t i = 0; i < v.size();) {
            if (!is_digit(v[i])) { ++i; continue; }
            size_t j = i;
            while (j < v.size() && is_digit(v[j])) ++j;
            std::string_view run = v.substr(i, j - i);
            size_t nz = std::min(run.find_first_not_of('0'), run.size());
            p.emplace_back(run.substr(nz));
            i = j;
        }
        return p;
    };
    auto pa = parts(a), pb = parts(b);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const std::string x = i < pa.size() ? pa[i] : "", y = i < pb.size() ? pb[i] : "";
        if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
        if (int c = x.compare(y)) return c < 0 ? -1 : 1;
    }
    return 0;
}

std::string mentes_hiba(std::string_view mi, const Error& e, const std::vector<std::string>& tablak) {
    std::string ok = e.message;
    // The engine's own word that nothing was written is said once, by this message.
    constexpr std::string_view semmi = " (semmi sem íródott ki)";
    if (ok.size() >= semmi.size() && ok.compare(ok.size() - semmi.size(), semmi.size(), semmi) == 0)
        ok.resize(ok.size() - semmi.size());
    const std::string kis = text::lower_ascii(ok);
    bool nevez = false;
    for (const std::string& t : tablak) nevez = nevez || (!t.empty() && kis.find(text::lower_ascii(t)) != std::string::npos);
    if (!nevez && !tablak.empty() && e.sys_errno != 0) {
        std::string nevek;
        for (const std::string& t : tablak) nevek += (nevek.empty() ? "" : ", ") + t;
        ok = "a(z) " + nevek + " " + (tablak.size() > 1 ? "táblák nem írhatók" : "tábla nem írható") + ": " +
             errno_phrase(e.sys_errno);
    }
    // A save left half-way says itself how it is put right; any other failure wrote nothing.
    const bool felbe = ok.find("félbemaradt") != std::string::npos;
    return std::string(mi) + " mentése nem sikerült" + (felbe ? ": " : ", semmi sem íródott ki: ") + ok;
}

std::string int2Hex(int64_t n) {
    if (n < 0) return "* error *";
    static const char* hex = "0123456789ABCDEF";
    std::string r;
    do {
        r.insert(r.begin(), hex[n % 16]);
        n /= 16;
    } while (n);
    return r;
}

std::string URLencode(std::string_view s) {
    std::string r;
    for (unsigned char c : s) {
        if (c < 33 || c > 126 || std::string_view("+%\",'`= &").find(char(c)) != std::string_view::npos) {
            std::string h = int2Hex(c);
            r += '%' + std::string(2 - h.size(), '0') + h;
        } else {
            r += char(c);
        }
    }
    return r;
}

std::string URLdecode(std::string_view s) {
    std::string t(s);
    std::replace(t.begin(), t.end(), '+', ' ');
    auto hexval = [](char c) -> int {
        if (is_digit(c)) return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string r;
    for (size_t i = 0; i < t.size(); ++i) {
        int hi = t[i] == '%' && i + 2 < t.size() ? hexval(t[i + 1]) : -1;
        int lo = hi >= 0 ? hexval(t[i + 2]) : -1;
        if (lo >= 0) {
            r += char(hi * 16 + lo);
            i += 2;
        } else {
            r += t[i];
        }
    }
    return r;
}

std::string AnsiToUtf8(std::string_view cp1250) {
    // Every byte of the single-byte code page has a character, so this cannot fail.
    return to_utf8(cp1250, CodePage::Cp1250).value();
}

std::string StringExtract(std::string_view t, std::string_view begin, std::string_view end, int occurrence) {
    if (occurrence <= 0) occurrence = 1;
    size_t start = 0;
    if (!begin.empty()) {
        size_t at = std::string_view::npos;
        for (int k = 0; k < occurrence; ++k) {
            at = t.find(begin, at == std::string_view::npos ? 0 : at + 1);
            if (at == std::string_view::npos) return {};
        }
        start = at + begin.size();
    }
    size_t stop = end.empty() ? std::string_view::npos : t.find(end, start);
    if (stop == std::string_view::npos) {
        if (end.find_first_not_of(' ') != std::string_view::npos) return {};
        stop = t.size();
    }
    return std::string(t.substr(start, stop - start));
}

}  // namespace vexo::shell
