/*
 * Builds the privacy policy page: a fixed list of legal blocks is laid into a scrolling column
 * under the page's title bar, and a pressable contact line follows. The block list lives in a
 * function-local static, so every page instance shares one copy. The constructor passes that list
 * to addLegalBlocks with a line height of 1.2. Pressing the contact line routes through the member
 * openEmail to the shared mail helper.
 */
#include "pages/info/privacy_policy.h"

#include "backend/app_links.h"
#include "pages/info/info_parts.h"

#include <QVBoxLayout>

namespace zenmark {
namespace {

using K = LegalBlock::Kind;

// Returns a reference to a function-local static. It is built on the first call only, with the
// language guaranteeing one initialisation even across threads, and then lives until program exit.
const std::vector<LegalBlock>& privacyText() {
    // The final paragraph ends in "at: " with no address, because the constructor adds the address
    // afterwards as its own pressable line.
    static const std::vector<LegalBlock> blocks = {
        {K::Paragraph,
         "This privacy policy applies to the Zenmark application (the \"Application\"), made by "
         "its two developers (the \"Service Provider\") as a free service. The Application is "
         "provided as is, without charge, and is meant to be used as it is."},
        {K::Heading, "» Information Collection and Use"},
        {K::Paragraph,
         "The Application collects only what it needs to work. It asks for your hall ticket "
         "number, which identifies you as a student of Valmora University so that the "
         "Application can show your own results and analytics, and for your e-mail address, "
         "which identifies your account."},
        {K::BoldParagraph,
         "We do not tamper with or modify any data retrieved from official sources."},
        {K::Paragraph,
         "The Application only presents the results published by the colleges of Valmora "
         "University in a clearer, analysed form. It does not alter those results in any way."},
        {K::Heading, "» Third-Party Services"},
        {K::Paragraph,
         "The Application relies on outside services to sign you in and to count how its "
         "features are used. Those services have their own privacy policies, which apply to the "
         "information they handle."},
        {K::Heading, "» Data Retention Policy"},
        {K::Paragraph,
         "Your hall ticket number and e-mail address are kept only for as long as the "
         "Application needs them to provide its service to you."},
        {K::Heading, "» Opt-Out Rights"},
        {K::Paragraph,
         "You can stop all collection of information by the Application at any time by "
         "uninstalling it."},
        {K::Heading, "» Contact Us"},
        {K::Paragraph,
         "If you have any questions regarding this Privacy Policy, please contact the Service "
         "Provider at: "},
    };
    return blocks;
}

}  // namespace

PrivacyPolicy::PrivacyPolicy(QWidget* parent) : Page(parent) {
    setObjectName("PrivacyPolicy");
    setAccessibleName("Privacy Policy");
    // The layout returned here is the only place content goes; widgets appear top to bottom in the
    // order they are added.
    QVBoxLayout* column = addScrollingColumn(this, "Privacy Policy", 16);
    addLegalBlocks(column, privacyText(), 1.2);
    // Added after the blocks so the address sits right under the closing "Contact Us" paragraph.
    // The lambda captures this and calls the member, which supplies the subject and timing.
    column->addWidget(
        makeContactLine(links::contactEmail, pageText().display20, [this] { openEmail(); }));
    // The stretch takes any spare height, so a column shorter than the view stays packed at the
    // top.
    column->addStretch();
}

void PrivacyPolicy::openEmail() {
    // Qualified with the namespace, because inside this member an unqualified openEmail would find
    // the member itself. A failed launch keeps its message bar for 1000 ms.
    zenmark::openEmail(this, "Privacy Policy Inquiry", 1000);
}

}  // namespace zenmark
