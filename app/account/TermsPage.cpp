/*
 * Chooses which terms page a caller gets: the one made by a factory stored in the current engine,
 * or RichTextTermsPage when none is stored or the stored one is empty.
 */
#include "app/account/TermsPage.h"

#include "app/account/RichTextTermsPage.h"
#include "engine/foundation/Engine.h"

namespace varnel {

namespace {

// Kept by the engine, so each test engine starts without one.
struct InstalledTermsPageFactory {
    TermsPage::Factory make;
};

} // namespace

void TermsPage::setFactory(Factory factory)
{
    tessaly::Engine::current().provide<InstalledTermsPageFactory>(
        std::make_unique<InstalledTermsPageFactory>(InstalledTermsPageFactory{std::move(factory)}));
}

std::unique_ptr<TermsPage> TermsPage::create(QWidget* parent)
{
    const auto* installed = tessaly::Engine::current().find<InstalledTermsPageFactory>();
    // The second test is needed because calling an empty std::function throws.
    if (installed && installed->make)
        return installed->make(parent);
    return std::make_unique<RichTextTermsPage>(parent);
}

} // namespace varnel
