// Writes a count's draft and a fast-access board over and over, each round longer than the last,
// into the folder given, and prints each round's number once both of its writes returned. The
// crash trials kill it with SIGKILL at random moments.
#include "crash_state.h"
#include "features/front/fast_access/fast_access_draft.h"
#include "features/warehouse/inventory/count_draft.h"
#include "repository/draft_store.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: crash_trial_writer FOLDER\n", stderr);
        return 2;
    }
    setDraftDirectory(QString::fromLocal8Bit(argv[1]));
    std::puts("ready");
    std::fflush(stdout);
    for (int round = 1;; ++round) {
        CountDraft(crash_state::countId).write(crash_state::countLines(round));
        FastAccessDraft(crash_state::filialId).write(crash_state::boardItems(round));
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}
