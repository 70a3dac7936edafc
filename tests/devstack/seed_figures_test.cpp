// The demo university's figures: what befalls a student is drawn per student and semester,
// so the shares over a whole course stay those of a real university.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/devstack_client.h"

using namespace devstack_test;

namespace {
// Percent of the students of the batches that finished their course with at least one paper
// of `grade`.
double shareOfStudentsWith(const std::string& grade) {
    return std::stod(
        psql("SELECT coalesce(100.0 * count(DISTINCT r.htno) FILTER (WHERE r.grade = '" + grade +
             "') / nullif(count(DISTINCT r.htno), 0), 0) FROM public.results r "
             "JOIN public.students s USING (htno) JOIN public.batches b USING (enrollment_year) "
             "WHERE b.semesters_completed = 8"));
}
}  // namespace

TEST(SeedFigures, RareEventsStayRareOverAWholeCourse) {
    EXPECT_LT(shareOfStudentsWith("MP"), 3.0);
    EXPECT_LT(shareOfStudentsWith("NA"), 6.0);
    EXPECT_LT(shareOfStudentsWith("DET"), 8.0);
    EXPECT_GT(shareOfStudentsWith("MP") + shareOfStudentsWith("NA"), 0.0)
        << "the analytics still have something to show";
}

TEST(SeedFigures, EventsCoverAStudentsSemesterNotScatteredPapers) {
    // Malpractice: one paper of the semester. Not attempted and detained: the whole semester.
    EXPECT_EQ(psql("SELECT count(*) FROM (SELECT 1 FROM public.results r "
                   "JOIN public.subjects sub ON sub.id = r.subject_id WHERE r.grade = 'MP' "
                   "GROUP BY r.htno, sub.semester HAVING count(*) > 1) x"),
              "0");
    for (const char* grade : {"NA", "DET"}) {
        EXPECT_EQ(psql(std::string("SELECT count(*) FROM (SELECT 1 FROM public.results r "
                                   "JOIN public.subjects sub ON sub.id = r.subject_id "
                                   "GROUP BY r.htno, sub.semester "
                                   "HAVING bool_or(r.grade = '") +
                       grade + "') AND NOT bool_and(r.grade = '" + grade + "')) x"),
                  "0")
            << grade;
    }
}

TEST(SeedFigures, TheSeedCreatesNoAccount) {
    // A hosted project may run the whole seed: accounts with published passwords must not
    // come with it, whatever file it includes.
    namespace fs = std::filesystem;
    const fs::path seed = fs::path(ZENMARK_SOURCE_DIR) / "supabase" / "seed";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(seed)) {
        if (entry.path().extension() != ".sql") continue;
        ++files;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("auth."), std::string::npos) << entry.path();
    }
    EXPECT_GT(files, 0);
}
