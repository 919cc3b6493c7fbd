#include "taxforms/kotes_view.h"

#include <QVariant>
#include <set>

#include "shell/helpers.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcontrol.h"
#include "shell/sajeditbox.h"
#include "shell/sajtextbox.h"

namespace vexo::taxforms {

namespace {

QWidget* named(QWidget* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName().compare(name, Qt::CaseInsensitive) == 0) return root;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

}  // namespace

QWidget* vezerlo(QWidget* root, std::string_view mezo, std::string_view oldal) {
    QWidget* in = oldal.empty() ? root : named(root, shell::qs("oldal" + std::string(oldal)));
    return named(in, shell::qs(mezo));
}

KotesEredmeny kot(QWidget* root, const std::vector<Kotes>& terv, shell::CursorFields& fields) {
    return kot(root, terv, [&fields](std::string_view mezo) { return fields.field(mezo); });
}

KotesEredmeny kot(QWidget* root, const std::vector<Kotes>& terv, const Forrasok& forrasok) {
    return kot_lapokon(root, terv, [&forrasok](const Kotes& k) { return forrasok(k.mezo); });
}

KotesEredmeny kot_lapokon(QWidget* root, const std::vector<Kotes>& terv, const LapForrasok& forrasok) {
    KotesEredmeny out;
    std::set<QWidget*> bound;
    for (const Kotes& k : terv) {
        QWidget* w = vezerlo(root, k.mezo, k.oldal);
        auto source = forrasok(k);
        if (!w || !source) {
            out.nincs_vezerlo.push_back(k.mezo);
            continue;
        }
        bound.insert(w);
        w->setEnabled(true);
        if (auto* t = dynamic_cast<shell::sajtextbox*>(w)) {
            t->bind(*source);
            if (k.attributumok) {
                t->setInputLength(k.ml);
                t->setFormat(k.fm);
                if (k.maszk) t->setPicture(k.im);
            }
            t->setReadOnly(k.ro);
            if (k.kattintas) t->setClickselect(true);
        } else if (auto* c = dynamic_cast<shell::sajcheckbox*>(w)) {
            c->bind(*source);
            c->setEnabled(!k.ro);
        } else if (auto* e = dynamic_cast<shell::sajeditbox*>(w)) {
            e->bind(*source);
            e->setReadOnly(k.ro);
        } else {
            out.nincs_vezerlo.push_back(k.mezo);
            bound.erase(w);
        }
    }
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->property(kMezoTulajdonsag).toBool() && !bound.count(w)) {
            w->setEnabled(false);
            out.kotetlen.push_back(w);
        }
    return out;
}

}  // namespace vexo::taxforms
