#pragma once

#include "engine/foundation/IndexPath.h"
#include "engine/foundation/SkinHeaderSection.h"

#include <QList>
#include <QString>

namespace varnel {

// The theme settings screen's sections and the choice it shows in each; a
// choice made here is saved at once, where the table reads it (TableTheme).
class SkinControllerDataSource {
public:
    SkinControllerDataSource();

    // The engine's instance, made (and loaded) on first use.
    static SkinControllerDataSource& shared();

    const QList<tessaly::SkinHeaderSection>& headerArray() const { return headerArray_; }
    // The sections again, with the titles of the language now chosen.
    void reloadHeaders() { headerArray_ = tessaly::SkinHeaderSection::generate(); }
    // One choice per section, in the order they were recorded.
    const QList<tessaly::IndexPath>& selectedIndexPaths() const { return selectedIndexPaths_; }

    // Reads every choice; a missing or non-number choice is replaced by its
    // default and saved at once.
    void loadSelections();
    // Makes indexPath its section's choice and saves it.
    void select(const tessaly::IndexPath& indexPath);

private:
    QList<tessaly::SkinHeaderSection> headerArray_;
    QList<tessaly::IndexPath> selectedIndexPaths_;
};

} // namespace varnel
