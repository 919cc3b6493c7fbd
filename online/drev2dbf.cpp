#include "online/drev2dbf.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <deque>
#include <optional>

#include "online/ansi.h"
#include "platform/core/csv.h"
#include "online/beallitas.h"
#include "online/tabla.h"
#include "online/titok.h"
#include "platform/http/http.h"
#include "shell/helpers.h"
#include "shell/munkamappa.h"

namespace vexo::online {

using shell::text::trim;

namespace {

const char* const kFormak[] = {
    nullptr,
    "Vállalat",
    "Szövetkezet",
    "Közkereseti társaság",
    "Gazdasági munkaközösség",
    "Jogi személy felelősségvállalásával működő gazdasági munkaközösség",
    "Betéti társaság",
    "Egyesülés",
    "Közös vállalat",
    "Korlátolt felelősségű társaság",
    "Részvénytársaság",
    "Egyéni cég",
    "Külföldiek magyarországi közvetlen kereskedelmi képviselete",
    "Oktatói munkaközösség",
    "Közhasznú társaság",
    "Erdőbirtokossági társulat",
    "Vízgazdálkodási társulat",
    "Külföldi vállalkozás magyarországi fióktelepe",
    "Végrehajtói iroda",
    "Európai gazdasági egyesülés",
    "Európai részvénytársaság",
    "Közjegyzői iroda",
    "Külföldi székhelyű európai gazdasági egyesülés magyarországi telephelye",
    "Európai szövetkezet",
};

// The first member of that name: the object's own members first, then those of the objects
// and arrays inside it, level by level.
std::optional<QJsonValue> first_member(const QJsonObject& root, const QString& key) {
    std::deque<QJsonValue> level{QJsonValue(root)};
    while (!level.empty()) {
        QJsonValue v = level.front();
        level.pop_front();
        if (v.isObject()) {
            QJsonObject o = v.toObject();
            if (o.contains(key)) return o.value(key);
            for (auto it = o.begin(); it != o.end(); ++it)
                if (it.value().isObject() || it.value().isArray()) level.push_back(it.value());
        } else if (v.isArray()) {
            for (const QJsonValue& e : v.toArray())
                if (e.isObject() || e.isArray()) level.push_back(e);
        }
    }
    return std::nullopt;
}

// A member's value as text: strings as they are, numbers plainly, true as "1".
std::string as_text(const QJsonValue& v) {
    if (v.isString()) return v.toString().toStdString();
    if (v.isDouble()) {
        double d = v.toDouble();
        if (d == double(qint64(d))) return std::to_string(qint64(d));
        return QString::number(d, 'g', 15).toStdString();
    }
    if (v.isBool()) return v.toBool() ? "1" : "0";
    return {};
}

// The date a value begins with (its first ten characters, "-" as "."); an empty value is the
// empty date, any other that is no date nothing.
std::optional<Value> date_of(const std::string& v) {
    if (v.empty()) return Value(Date());
    std::string s = v.substr(0, 10);
    for (char& c : s)
        if (c == '-') c = '.';
    auto d = Date::parse(s);
    if (!d) return std::nullopt;
    return Value(*d);
}

std::string legal_form(const std::string& v) {
    std::string t = trim(v);
    if (t.empty() || t.size() > 3 || t.find_first_not_of("0123456789") != std::string::npos) return {};
    if (t.size() > 1 && t[0] == '0') return {};
    return cegforma_nev(std::stoi(t));
}

}  // namespace

const std::vector<table::FieldDef>& drev_oszlopok() {
    static const std::vector<table::FieldDef> cols{
        {"id", 'C', 8},          {"cegstatusz", 'L', 1},  {"cegnev", 'C', 100},   {"cegforma", 'C', 100},
        {"irszam", 'C', 10},     {"varos", 'C', 100},     {"cim", 'C', 100},      {"email", 'C', 100},
        {"adoszam", 'C', 13},    {"aszstatusz", 'L', 1},  {"kadoszam", 'C', 10},  {"nyilvszam", 'C', 20},
        {"szlabank", 'C', 100},  {"szlaszam", 'C', 100},  {"tobbszla", 'L', 1},   {"vaneljar", 'L', 1},
        {"volteljar", 'L', 1},   {"letrdatum", 'D', 8},   {"valtdatum", 'D', 8},
    };
    return cols;
}

std::string cegforma_nev(int code) {
    if (code >= 1 && code <= 23) return kFormak[code];
    if (code == 98) return "Civil szervezet";
    if (code == 99) return "Egyéni vállalkozás";
    return {};
}

int drev2dbf(std::string_view adoszam, std::string_view prgsn, std::string_view tabla, const DrevKornyezet& env,
             std::string* hiba) {
    const std::string tax = trim(adoszam), sn = trim(prgsn), name = trim(tabla);
    if (tax.empty() || sn.empty() || name.empty()) return 1;
    std::string userid;
    for (char c : sn)
        if (c != '-') userid += c;
    userid = trim(userid);
    if (userid.size() > 5) userid = userid.substr(userid.size() - 5);

    auto base = https_base(env.host);
    if (!base || env.token.empty() || !tabla_nev(name)) return 1;
    http::Request req;
    req.url = *base + "/api/v1/companydata";
    req.query = {{"key", "vatnum"}, {"value", tax.substr(0, 8)}};
    req.headers = {{"access-token", env.token}, {"dkey", env.dkey}, {"userid", userid}};
    req.timeout_ms = env.timeout_ms;
    auto answer = http::get(req);
    if (!answer) return 1;
    auto text = http::body_text(*answer);
    if (!text || trim(*text).empty()) return 1;

    QJsonParseError perr{};
    QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(*text), &perr);
    if (perr.error != QJsonParseError::NoError || !doc.isObject()) return 1;
    const QJsonObject root = doc.object();
    auto code = first_member(root, QStringLiteral("code"));
    auto message = first_member(root, QStringLiteral("message"));
    if (code && !code->isNull()) return trim(as_text(*code)) == "1009" ? 2 : 1;
    if (message && !message->isNull()) return 1;
    if (answer->status != 200) return 1;

    bool any = false;
    auto member = [&](const char* key) {
        auto v = first_member(root, QString::fromLatin1(key));
        if (!v) return std::string();
        any = true;
        return trim(as_text(*v));
    };
    auto text_col = [](const std::string& v, int width) { return Value(fit_text(v, width)); };
    Rekord rec;
    rec.emplace_back("id", text_col(member("id"), 8));
    rec.emplace_back("cegstatusz", Value(member("status").rfind('1', 0) == 0));
    rec.emplace_back("cegnev", text_col(member("name"), 100));
    rec.emplace_back("cegforma", Value(legal_form(member("type"))));
    {
        std::string addr = member("address"), irszam = addr, varos, cim;
        size_t blank = addr.find(' ');
        if (blank != std::string::npos) {
            irszam = addr.substr(0, blank);
            size_t comma = addr.find(", ", blank + 1);
            if (comma != std::string::npos) {
                varos = addr.substr(blank + 1, comma - blank - 1);
                cim = addr.substr(comma + 2);
            }
        }
        rec.emplace_back("irszam", text_col(trim(irszam), 10));
        rec.emplace_back("varos", text_col(trim(varos), 100));
        rec.emplace_back("cim", text_col(trim(cim), 100));
    }
    rec.emplace_back("email", text_col(member("email"), 100));
    rec.emplace_back("adoszam", text_col(member("vatnum"), 13));
    rec.emplace_back("aszstatusz", Value(member("vatnumstatus").rfind('1', 0) == 0));
    rec.emplace_back("kadoszam", text_col(member("euvatnum"), 10));
    rec.emplace_back("nyilvszam", text_col(member("regnum"), 20));
    rec.emplace_back("szlabank", text_col(member("bankname"), 100));
    rec.emplace_back("szlaszam", text_col(member("bankaccount"), 100));
    // A count or a date of the answer that is none refuses the answer, naming its key: read as 0
    // or as no date, it would tell that the company has no proceedings or no second account.
    std::string rossz;
    auto darab = [&](const char* key, const char* mezo, int felett) {
        const std::string v = member(key);
        auto n = csv::number(v);
        if (!n || n->is_negative()) {
            if (rossz.empty()) rossz = "a(z) " + std::string(key) + " értéke (" + csv::quoted(v) + ") nem darabszám";
            n = Decimal();
        }
        rec.emplace_back(mezo, Value(*n > Decimal(felett)));
    };
    darab("bankcount", "tobbszla", 1);
    darab("pendingproceedings", "vaneljar", 0);
    darab("finsihedproceedings", "volteljar", 0);
    for (auto [key, mezo] : {std::pair{"created", "letrdatum"}, std::pair{"modified", "valtdatum"}}) {
        const std::string v = member(key);
        auto d = date_of(v);
        if (!d && rossz.empty()) rossz = "a(z) " + std::string(key) + " értéke (" + csv::quoted(v) + ") nem dátum";
        rec.emplace_back(mezo, d.value_or(Value(Date())));
    }
    if (!any) return 1;
    if (!rossz.empty()) {
        if (hiba) *hiba = "A szolgáltatás válasza hibás: " + rossz + ". A cégadatok nem kerültek át.";
        return 1;
    }

    std::filesystem::path folder = env.mappa;
    if (folder.empty()) {
        auto s = shell::session_folder();
        if (!s) return 1;
        folder = *s;
    }
    return uj_tabla(folder, name, drev_oszlopok(), {rec}) ? 0 : 1;
}

int drev2dbf(std::string_view adoszam, std::string_view prgsn, std::string_view tabla,
             const std::filesystem::path& data_folder, std::string* hiba) {
    std::filesystem::path folder = data_folder.empty() ? std::filesystem::current_path() : data_folder;
    auto settings = beallitas(folder);
    if (!settings) return 1;
    auto store = tarolo(folder);
    if (!store) return 1;
    auto token = titok(*store, secrets::kTelepites, kDrevToken);
    if (!token) return 1;
    DrevKornyezet env;
    env.host = settings->drev_host;
    env.token = *token;
    env.dkey = settings->dkey;
    return drev2dbf(adoszam, prgsn, tabla, env, hiba);
}

}  // namespace vexo::online
