#include "online/olm2dbf.h"

#include <algorithm>
#include <cstdio>

#include <sys/stat.h>

#include "online/ansi.h"
#include "platform/core/csv.h"
#include "online/beallitas.h"
#include "online/tabla.h"
#include "platform/core/codepage.h"
#include "platform/core/path.h"
#include "platform/core/safefile.h"
#include "platform/core/utf8.h"
#include "platform/http/http.h"
#include "platform/core/letters.h"
#include "shell/helpers.h"
#include "online/titok.h"
#include "shell/munkamappa.h"
#include "shell/sajcontrol.h"
#include "shell/uzenet.h"

namespace vexo::online {

namespace fs = std::filesystem;
using shell::text::trim;

namespace {

constexpr size_t kMaxSor = 8192;  // characters of a report line

std::vector<table::FieldDef> zorv_oszlopok() {
    std::vector<table::FieldDef> f{{"torzsszam", 'C', 15}, {"idoszak", 'C', 7}};
    for (int d = 1; d <= 31; ++d) {
        char name[8];
        std::snprintf(name, sizeof name, "nap%02d", d);
        f.push_back({name, 'C', 3});
    }
    return f;
}

std::vector<table::FieldDef> ber_oszlopok() {
    std::vector<table::FieldDef> f{{"torzsszam", 'C', 15}, {"nev", 'C', 100}};
    for (const char* n : {"ledora", "szabora", "bsz", "rm100p", "rmbe50p", "v50p", "mszn100p", "mp30", "ep15", "lednap",
                          "pihenonap", "fiztavolo", "allasido", "nftavollet", "mvfelment", "nitavollet", "pbenkk", "mkf50",
                          "keszenlet", "keszenletm"})
        f.push_back({n, 'N', 6, 2});
    return f;
}

std::vector<table::FieldDef> spec_oszlopok() {
    return {{"torzsszam", 'C', 15}, {"kod", 'N', 2}, {"datumtol", 'D', 8}, {"datumig", 'D', 8}, {"kodora", 'N', 6, 2}};
}

std::string remove_all(std::string_view s, char c) {
    std::string out;
    for (char ch : s)
        if (ch != c) out += ch;
    return out;
}

std::string iso_date(Date d) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return b;
}

size_t characters(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

Result<OlmProgram> olm_program(const fs::path& data_folder) {
    fs::path folder = data_folder.empty() ? fs::current_path() : data_folder;
    auto settings = beallitas(folder);
    if (!settings) return settings.error();
    auto store = tarolo(folder);
    if (!store) return store.error();
    auto token = titok(*store, secrets::kTelepites, kOlmToken);
    if (!token) return token.error();
    OlmProgram p;
    p.client_token = *token;
    p.env.host = settings->olm_host;
    p.env.prompter = &shell::control_prompter();
    p.env.jelez = [opened = std::make_shared<bool>(false)](const std::string& text) {
        if (text.empty()) {
            if (*opened) shell::uzenetki();
            *opened = false;
        } else if (shell::uzenet* w = shell::uzform(); w && !*opened) {
            w->setUzkiir(text);  // the caller's wait window shows our step
        } else {
            shell::uzenetbe(text, "OLM");
            *opened = true;
        }
    };
    return p;
}

std::vector<table::FieldDef> olm_oszlopok(std::string_view tipus) {
    std::string t = shell::text::lower_ascii(trim(tipus));
    if (t == "zorv") return zorv_oszlopok();
    if (t == "ber") return ber_oszlopok();
    if (t == "spec") return spec_oszlopok();
    return {};
}

std::string olm_csv_fajl(std::string_view konyvtar, std::string_view tipus, std::string_view kev, int honap,
                         std::string_view adoszam) {
    char mm[8];
    std::snprintf(mm, sizeof mm, "%02d", honap);
    return trim(konyvtar) + std::string(tipus) + "_" + std::string(kev) + "-" + mm + "_" +
           trim(adoszam).substr(0, 8) + ".csv";
}

namespace {

// "999.99": the largest number a column of that width and decimals holds.
std::string legnagyobb(const table::FieldDef& c) {
    const int egesz = c.width - (c.decimals > 0 ? c.decimals + 1 : 0);
    return std::string(size_t(std::max(egesz, 1)), '9') + (c.decimals > 0 ? "." + std::string(size_t(c.decimals), '9') : "");
}

// What a number of the report may be: an hour total of the month at most the hours of its
// days, a count of days at most its days, a coded period's hours at most those of its days.
struct Hatarok {
    int honap_napjai = 31;
};

bool napszam(const table::FieldDef& c) { return c.name == "lednap" || c.name == "pihenonap"; }

// The record's field of a number column, or what is wrong with it.
Result<Decimal> szam_mezo(std::string_view field, const table::FieldDef& c, const Rekord& rec, const Hatarok& h) {
    auto szam = csv::number(field);
    if (!szam) return Error(ErrorKind::Format, "a(z) " + csv::quoted(field) + " nem szám.");
    if (szam->is_negative())
        return Error(ErrorKind::Format, "a(z) " + csv::quoted(field) + " negatív, " +
                                            (c.name == "kod" ? std::string("kód") : napszam(c) ? "a napok száma" : "óraszám") +
                                            " nem lehet negatív.");
    if (c.decimals == 0 && szam->round(0) != *szam)
        return Error(ErrorKind::Format, "a(z) " + csv::quoted(field) + " nem egész szám.");
    const Decimal d = szam->round(c.decimals);
    if (d.to_string(c.decimals).size() > size_t(c.width))
        return Error(ErrorKind::Format, "a(z) " + d.to_string(c.decimals) + " nem fér el az oszlopában (legfeljebb " +
                                            legnagyobb(c) + " lehet).");
    if (napszam(c)) {
        if (d > Decimal(h.honap_napjai))
            return Error(ErrorKind::Format, "a(z) " + d.to_string(c.decimals) + " nap több, mint a hónap napjainak száma (" +
                                                std::to_string(h.honap_napjai) + ").");
    } else if (c.name == "kodora") {
        // The hours of a coded period: its first and last day stand before it in the record.
        Date tol, ig;
        for (const auto& [n, v] : rec) {
            if (n == "datumtol") tol = v.type() == ValueType::Date ? v.date() : Date();
            if (n == "datumig") ig = v.type() == ValueType::Date ? v.date() : Date();
        }
        if (!tol.is_empty() && !ig.is_empty() && ig >= tol) {
            const int64_t napok = ig.julian() - tol.julian() + 1;
            if (d > Decimal(napok * 24))
                return Error(ErrorKind::Format, "a(z) " + d.to_string(c.decimals) + " óra több, mint amennyi a(z) " +
                                                    tol.to_string() + "–" + ig.to_string() + " időszak " +
                                                    std::to_string(napok) + " napjában van (" + std::to_string(napok * 24) +
                                                    " óra).");
        }
    } else if (c.name != "kod" && d > Decimal(h.honap_napjai * 24)) {
        return Error(ErrorKind::Format, "a(z) " + d.to_string(c.decimals) + " óra több, mint amennyi a hónap " +
                                            std::to_string(h.honap_napjai) + " napjában van (" +
                                            std::to_string(h.honap_napjai * 24) + " óra).");
    }
    return d;
}

// Walks the report's records, one at a time, each handed to `egy` as a record of the kind's
// columns; the first line that is no report line of the kind stops it with an error naming the
// line (counted in the text, the header among them), the field and what is wrong with it. Fields
// are split by the common CSV rule: a ";" inside double quotes is text.
Status olm_sorok(std::string_view t, const std::vector<table::FieldDef>& cols, bool fejlec, const Hatarok& h,
                 const std::function<Status(const Rekord&)>& egy) {
    size_t first = t.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && t[first] == '<')
        return Error(ErrorKind::Format, "A szöveg nem az időnyilvántartás jelentése, hanem egy weboldal (HTML).");
    int elso_sor = 1;
    if (fejlec) {
        // The header line is never read: not even a quote in it counts.
        const size_t nl = t.find('\n');
        t = nl == std::string_view::npos ? std::string_view() : t.substr(nl + 1);
        elso_sor = 2;
    }
    csv::Reader olvaso(t, ';', false, elso_sor);
    csv::Record sor;
    Rekord rec;
    rec.reserve(cols.size());
    while (true) {
        auto van = olvaso.next(sor);
        if (!van) return van.error();
        if (!*van) break;
        if (trim(sor.text).empty()) continue;
        const std::string hol = "A(z) " + std::to_string(sor.line) + ". sor";
        if (size_t n = characters(sor.text); n > kMaxSor)
            return Error(ErrorKind::Format, hol + " túl hosszú: " + std::to_string(n) + " karakter, legfeljebb " +
                                                std::to_string(kMaxSor) + " lehet.");
        if (sor.fields.size() < 2)
            return Error(ErrorKind::Format,
                         hol + "ban nincs pontosvessző (;), így nem az időnyilvántartás jelentésének sora.");
        rec.clear();
        for (size_t f = 0; f < cols.size() && f < sor.fields.size(); ++f) {
            const std::string field = trim(sor.fields[f]);
            const table::FieldDef& c = cols[f];
            auto hiba = [&](const Error& e) {
                return Error(ErrorKind::Format, hol + " " + std::to_string(f + 1) + ". mezője (" + c.name + "): " + e.message);
            };
            if (c.type == 'N') {
                auto d = szam_mezo(field, c, rec, h);
                if (!d) return hiba(d.error());
                rec.emplace_back(c.name, Value(*d));
            } else if (c.type == 'D') {
                std::string pontos = field;
                for (char& ch : pontos)
                    if (ch == ',' || ch == '-' || ch == ' ') ch = '.';
                auto d = Date::parse(pontos);
                if (!d && !field.empty())
                    return hiba(Error(ErrorKind::Format, "a(z) " + csv::quoted(field) + " nem dátum (év.hó.nap)."));
                rec.emplace_back(c.name, Value(d ? *d : Date()));
            } else {
                rec.emplace_back(c.name, Value(fit_text(field, c.width)));
            }
        }
        VEXO_TRY(egy(rec));
    }
    return {};
}

std::string meret_hiba(const std::string& mi, uintmax_t meret) {
    return mi + " túl nagy (" + std::to_string((meret + (1 << 20) - 1) >> 20) + " MB): legfeljebb " +
           std::to_string(kOlmLegnagyobb >> 20) + " MB lehet; egy hónap időnyilvántartása ennél jóval kisebb.";
}

// Where bytes said to be UTF-8 are not: the line (from 1) and the byte; nullopt when they are.
std::optional<std::pair<int, unsigned char>> nem_utf8(std::string_view b) {
    int sor = 1;
    size_t i = 0;
    while (i < b.size()) {
        const size_t at = i;
        if (b[i] == '\n') ++sor;
        if (static_cast<unsigned char>(b[i]) < 0x80) {
            ++i;
            continue;
        }
        bool ok = true;
        (void)utf8::next(b, i, ok);
        if (!ok) return std::pair{sor, static_cast<unsigned char>(b[at])};
        if (i == at) ++i;
    }
    return std::nullopt;
}

void trace(const OlmKornyezet& env, const std::string& kind, const char* what, std::string_view text) {
    fs::path dir = env.nyomkovetes;
    if (dir.empty()) {
        auto d = shell::trace_folder();
        if (!d) return;  // a trace that cannot be written does not stop the import
        dir = *d;
    }
    (void)shell::write_private_file(dir / ("_olm2dbf_" + kind + "_" + what + ".txt"), text);
}

std::string join(const std::vector<std::string>& messages) {
    std::string out;
    for (auto& m : messages) out += (out.empty() ? "" : "\n\n") + m;
    return out;
}

// The service's error words found in the text, with their messages.
void error_words(const std::string& text, std::vector<std::string>& messages) {
    std::string up = upper_case(text);
    if (up.find("TOKENS ARE REQUIRED!") != std::string::npos) messages.push_back("Hibás Client-token!\n[" + text + "]");
    if (up.find("BAD CREDENTIALS!") != std::string::npos)
        messages.push_back("Hibás felhasználói név vagy jelszó vagy lejárt a szolgáltatás!\n[" + text + "]");
    if (up.find("THE COMPANY NOT EXISTS!") != std::string::npos) messages.push_back("Hibás adószám!\n[" + text + "]");
}

}  // namespace

bool olm2dbf(const Olm2dbfArgs& a, bool& myvalasz, const OlmKornyezet& env) {
    std::vector<std::string> messages;
    bool csv = false;
    auto show = [&](bool final_line) {
        if (final_line) messages.push_back(csv ? kOlmCsvHiba : kOlmElerheto);
        if (env.jelez) env.jelez("");
        if (a.mutat && env.prompter) env.prompter->message(shell::Ikon::Hiba, "Hiba", join(messages));
        return false;
    };
    const std::string kind = trim(a.tipus);
    const std::vector<table::FieldDef> cols = olm_oszlopok(kind);
    // The report's text, walked twice: once to check every line and count them, then to write
    // them; no line is kept beyond its turn.
    std::string report;
    std::optional<size_t> rows;
    Hatarok h;
    if (!a.datum_tol.is_empty() && !a.datum_ig.is_empty() && a.datum_ig >= a.datum_tol)
        h.honap_napjai = std::min(31, int(a.datum_ig.julian() - a.datum_tol.julian() + 1));
    auto check = [&](std::string_view text) -> Status {
        size_t n = 0;
        VEXO_TRY(olm_sorok(text, cols, a.fejlec, h, [&](const Rekord&) {
            ++n;
            return Status();
        }));
        rows = n;
        return {};
    };

    if (trim(a.csv).empty()) {
        // --- the service ---
        if (trim(a.client_token).empty()) messages.push_back("Client-token nincs megadva!");
        if (trim(a.torzsszamok).empty()) messages.push_back("Törzsszámok nincsenek megadva!");
        if (a.datum_tol.is_empty()) messages.push_back("Kezdő dátum nincs megadva vagy hibás!");
        if (a.datum_ig.is_empty()) messages.push_back("Záró dátum nincs megadva vagy hibás!");
        if (cols.empty()) messages.push_back("A lekérdezés típusa nincs megadva vagy hibás.");
        if (trim(a.felhasznalo).empty()) messages.push_back("Felhasználói név nincs megadva.");
        if (trim(a.jelszo).empty()) messages.push_back("Jelszó nincs megadva.");
        if (trim(a.adoszam).empty()) messages.push_back("Adószám nincs megadva.");
        if (trim(a.tabla).empty()) messages.push_back("DBF fájl nincs megadva.");
        if (!messages.empty()) return show(false);

        auto base = https_base(env.host);
        if (!base) {
            messages.push_back("A HTTP kapcsolat létrehozása nem sikerült!\n[A szolgáltatás gépének neve nincs beállítva "
                               "vagy hibás (Beállítások).]");
            return show(true);
        }
        const std::string tax = trim(remove_all(a.adoszam, '-'));
        http::Request req;
        req.url = *base + "/api/report/sum";
        req.query = {{"v", "2"},
                     {"user", trim(a.torzsszamok)},
                     {"date_from", iso_date(a.datum_tol)},
                     {"date_to", iso_date(a.datum_ig)},
                     {"sum", kind},
                     {"password", ToBase64(a.jelszo)},
                     {"username", ToBase64(a.felhasznalo)},
                     {"tax", tax}};
        req.headers = {{"CLIENT-TOKEN", a.client_token}};
        req.user = a.felhasznalo;
        req.password = a.jelszo;
        req.timeout_ms = env.timeout_ms;
        if (a.ment) {
            std::string line = req.url + "?";
            for (size_t i = 0; i < req.query.size(); ++i) {
                auto& [k, v] = req.query[i];
                bool masked = k == "password" || k == "username";
                line += (i ? "&" : "") + k + "=" + (masked ? std::string("********") : http::percent_encode(v));
            }
            trace(env, kind, "keres", line);
        }
        if (a.mutat && env.jelez) env.jelez("Adatok lekérdezése...");

        auto answer = http::get(req);
        std::string text;
        bool readable = true;
        if (answer) {
            auto t = http::body_text(*answer, a.utf8);
            readable = t.has_value();
            text = t ? *t : to_utf8(answer->body, CodePage::Cp1250).value_or(std::string());
            if (a.ment) trace(env, kind, "valasz", answer->body);
        } else if (a.ment) {
            trace(env, kind, "valasz", "");
        }
        if (text.empty()) {
            messages.push_back("Kapcsolat létrehozása nem sikerült!\n[" + (answer ? std::string() : answer.error().message) +
                               "]");
            messages.push_back(kOlmFeldolgozas);
        }
        error_words(text, messages);
        if (messages.empty()) {
            if (answer->status != 200) {
                messages.push_back("A szolgáltatás hibás választ adott (HTTP " + std::to_string(answer->status) + ")!");
            } else if (!readable) {
                messages.push_back("A válasz szövege nem olvasható a szolgáltatás által megadott karakterkészlettel.");
                messages.push_back(kOlmFeldolgozas);
            } else if (text.size() > kOlmLegnagyobb) {
                messages.push_back(meret_hiba("A szolgáltatás válasza", text.size()));
                messages.push_back(kOlmFeldolgozas);
            } else if (Status r = check(text); !r) {
                messages.push_back(r.error().message);
                messages.push_back(kOlmFeldolgozas);
            } else {
                report = std::move(text);
            }
        }
    } else {
        // --- a CSV file: a local file, so its failures never say that the service could not be
        // reached; each names the line and what is wrong with it ---
        csv = true;
        if (cols.empty()) messages.push_back("A lekérdezés típusa nincs megadva vagy hibás.");
        if (trim(a.tabla).empty()) messages.push_back("DBF fájl nincs megadva.");
        const std::string path = trim(a.csv);
        if (messages.empty() && !exists_nocase(path)) messages.push_back("Import CSV fájl nem létezik!\n[" + path + "]");
        std::optional<std::string> bytes;
        if (messages.empty()) {
            // The file as it lies, never through a link: a pipe or a device would be read without
            // end (or not at all). The size first: a file past the limit is refused before it is read.
            const std::string found = resolve_nocase(path);
            auto f = safe::open_file(found);
            struct stat st {};
            if (!f && f.error().kind == ErrorKind::Invalid) {
                messages.push_back("Import CSV fájl nem olvasható: nem közönséges fájl!\n[" + path + "]");
            } else if (!f || ::fstat(f->get(), &st) != 0) {
                messages.push_back("Import CSV fájl nem olvasható!\n[" + path + "]");
            } else if (uintmax_t(st.st_size) > kOlmLegnagyobb) {
                messages.push_back(meret_hiba("Az import CSV fájl", uintmax_t(st.st_size)) + "\n[" + path + "]");
            } else if (auto b = safe::read_all(*f, path, kOlmLegnagyobb); !b) {
                messages.push_back("Import CSV fájl nem olvasható!\n[" + path + "]");
            } else {
                bytes = std::move(*b);
            }
        }
        if (bytes) {
            std::optional<std::string> text;
            if (a.utf8) text = Utf8ToAnsi(*bytes);
            else if (auto t = to_utf8(*bytes, CodePage::Cp1250)) text = std::move(*t);
            if (a.ment) trace(env, kind, "import", text ? *text : *bytes);
            if (!text) {
                auto hol = nem_utf8(*bytes);
                char bajt[8];
                std::snprintf(bajt, sizeof bajt, "0x%02X", hol ? hol->second : 0);
                messages.push_back("A fájl nem UTF-8 kódolású szöveg: a(z) " + std::to_string(hol ? hol->first : 1) +
                                   ". sorában olyan bájt áll (" + bajt + "), amely UTF-8 szövegben nem fordulhat "
                                   "elő.\n[" + path + "]");
            } else {
                bytes.reset();
                if (Status r = check(*text); !r) messages.push_back(r.error().message + "\n[" + path + "]");
                else report = std::move(*text);
            }
        }
    }
    if (!messages.empty()) return show(true);

    // A text without a single data line would empty the table of the earlier import.
    if (*rows == 0) {
        if (env.jelez) env.jelez("");
        const std::string mi = csv ? "Az import CSV fájl (" + trim(a.csv) + ")" : std::string("A szolgáltatás válasza");
        if (!a.mutat || !env.prompter ||
            !env.prompter->question(shell::Ikon::Kerdes, "OLM",
                                    mi + " egyetlen adatsort sem tartalmaz. Lecseréljem vele a korábban importált "
                                         "adatokat? (Ha igen, a tábla üres lesz.)",
                                    false))
            return false;
    }

    if (a.mutat && env.jelez) env.jelez("Adatok feldolgozása...");
    fs::path folder = env.mappa;
    if (folder.empty()) {
        auto s = shell::session_folder();
        if (!s) {
            messages.push_back("Fájl létrehozása nem sikerült!\n[" + s.error().message + "]");
            return show(true);
        }
        folder = *s;
    }
    Status st = uj_tabla(folder, trim(a.tabla), cols, [&](const std::function<Status(const Rekord&)>& ir) {
        return olm_sorok(report, cols, a.fejlec, h, ir);
    });
    if (!st) {
        messages.push_back("Fájl létrehozása nem sikerült!\n[" + st.error().message + "]");
        return show(true);
    }
    if (env.jelez) env.jelez("");
    myvalasz = true;
    return true;
}

}  // namespace vexo::online
