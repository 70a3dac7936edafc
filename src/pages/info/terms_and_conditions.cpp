/*
 * Builds the terms and conditions page the same way as the privacy policy, from a static list of
 * legal blocks. The list is laid into a scrolling column under the title bar with a line height of
 * 1.5, followed by a pressable contact line. Text differs only in its kinds: numbered lists are
 * plain paragraphs carrying their own "1." prefixes, the screenshot rules use SubHeading for their
 * numbered titles, and the disclaimer and liability sections use Bullet blocks. The contact line
 * uses the headline14 text role. A failed mail launch shows its message for 2000 ms.
 */
#include "pages/info/terms_and_conditions.h"

#include "backend/app_links.h"
#include "pages/info/info_parts.h"

#include <QVBoxLayout>

namespace zenmark {
namespace {

using K = LegalBlock::Kind;

// A function-local static, built once on first use and shared by every instance. Callers receive a
// reference, not a copy.
const std::vector<LegalBlock>& termsText() {
    // Numbering is plain text inside each block, so reordering or inserting an item means
    // renumbering the strings by hand. SubHeading is used only where a numbered title is followed
    // by its own paragraph.
    static const std::vector<LegalBlock> blocks = {
        {K::Paragraph,
         "Welcome to Zenmark. By using the application you accept the terms and conditions "
         "below."},
        {K::Heading, "Acceptance of Terms"},
        {K::Paragraph,
         "By downloading, installing or using Zenmark you agree to be bound by these terms. If "
         "you do not agree with them, do not use the application."},
        {K::Heading, "» User Accounts"},
        {K::Paragraph, "1. You must sign in and give your hall ticket number to use Zenmark."},
        {K::Paragraph,
         "2. You are responsible for keeping your account's credentials "
         "confidential."},
        {K::Paragraph, "3. You must tell us at once of any unauthorised use of your account."},
        {K::Heading, "» Use of the Application"},
        {K::Paragraph,
         "1. Zenmark serves the students, parents, teachers, principals and other stakeholders of "
         "the engineering colleges of Valmora University."},
        {K::Paragraph, "2. You may use the application only for the purpose it was made for."},
        {K::Paragraph, "3. Zenmark does not collect or store sensitive personal data."},
        {K::Paragraph, "4. Your data is never bought, sold or traded."},
        {K::Heading, "» Disclaimer on Data Accuracy"},
        {K::Bullet,
         "Errors in the official results published by Valmora University are not the "
         "responsibility of Zenmark."},
        {K::Bullet,
         "Small errors may occur in the computations and statistics the application "
         "shows."},
        {K::Bullet, "Always verify critical information at the official source."},
        {K::Heading, "» Intellectual Property"},
        {K::Paragraph,
         "All content of the application, including its logos, graphics and text, belongs to "
         "the Service Provider. Any unauthorised use of it is prohibited."},
        {K::Heading, "» Limitation of Liability"},
        {K::Bullet, "Zenmark is provided without guarantees or warranties of any kind."},
        {K::Bullet,
         "The Service Provider is not responsible for any damage arising from the use of the "
         "application, from being unable to use it, from errors in its data, or from its "
         "misuse."},
        {K::Heading, "» Screenshot Sharing Policy"},
        {K::Paragraph,
         "You may take and share screenshots of the exam statistics shown in Zenmark on the "
         "following terms."},
        {K::SubHeading, "1. Personal Responsibility:"},
        {K::Paragraph, "Share screenshots of your own results only."},
        {K::SubHeading, "2. Prohibited Activities:"},
        {K::Paragraph,
         "Do not share another person's data without their consent, and do not use screenshots "
         "to harass or defame anyone or for any other unethical purpose."},
        {K::SubHeading, "3. Liability:"},
        {K::Paragraph, "Zenmark and its developers are not liable for what users choose to share."},
        {K::SubHeading, "4. Ethical Use:"},
        {K::Paragraph,
         "Respect the privacy of others. Misuse may lead to the suspension of your account or "
         "to legal action."},
        {K::Heading, "» Modification of Terms"},
        {K::Paragraph,
         "These terms may change at any time. By continuing to use Zenmark you accept the "
         "changed terms."},
        {K::Heading, "» Contact Us"},
        {K::Paragraph,
         "If you have any questions or concerns about these Terms and Conditions, please "
         "contact us at "},
    };
    return blocks;
}

}  // namespace

// Object and accessible names are set first so the page can be found by name before any children
// exist.
TermsAndConditions::TermsAndConditions(QWidget* parent) : Page(parent) {
    setObjectName("TermsAndConditions");
    setAccessibleName("Terms and Conditions");
    // Side margin 16; every later widget goes into this column.
    QVBoxLayout* column = addScrollingColumn(this, "Terms and Conditions", 16);
    // A line height of 1.5 gives this page looser spacing than the privacy policy, which uses 1.2.
    addLegalBlocks(column, termsText(), 1.5);
    // The contact line follows the last block so the address completes the closing "contact us at
    // " sentence. It uses headline14 where the privacy page uses display20.
    column->addWidget(
        makeContactLine(links::contactEmail, pageText().headline14, [this] { openEmail(); }));
    // Spare height goes to this stretch, keeping the text at the top.
    column->addStretch();
}

void TermsAndConditions::openEmail() {
    // The namespace qualifier is needed because the member of the same name would otherwise hide
    // the free function. A failed launch is reported for 2000 ms.
    zenmark::openEmail(this, "Terms and Conditions Inquiry", 2000);
}

}  // namespace zenmark
