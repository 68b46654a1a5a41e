/*
 * Turns the text of an answer into one TAnswerSet for each line that is not blank. Such a line
 * goes through the theory's own labelling reader, and the arguments it finds are reduced to sorted
 * ids, so that sets can be compared as plain vectors. The first line the reader refuses ends the
 * reading with a TAnswerError.
 */
#include "exercises/AnswerFile.h"

#include <algorithm>

#include "base/Lines.h"
#include "base/Trim.h"
#include "base/Utf8.h"
#include "exercises/Exercise.h"
#include "model/Theory.h"
#include "model/ThreeValued.h"

namespace velmora {

namespace {

// The ids of `args`, ascending, each once.
TExtension IdsOf(const std::vector<const TArg*>& args) {
    TExtension ids;
    ids.reserve(args.size());
    for (const TArg* arg : args)
        ids.push_back(arg->Id);
    std::sort(ids.begin(), ids.end());
    // unique drops only equal neighbours, so the sort has to come first: 2, 0, 2 becomes 0, 2.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace

std::vector<TAnswerSet> ReadAnswer(const TExercise& exercise, std::string_view text) {
    std::vector<TAnswerSet> answer;
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const TLineAt line = LineAt(text, at, TLineBreaks::LineFeed);
        at = line.Next;
        // Blank lines count too, so an error names the line as the writer sees it.
        ++number;
        if (Trim(line.Line).empty())
            continue;
        std::string error;
        // As the theory's own lines are read: word by word, UTF-8 or else Latin-1.
        const std::optional<TWrittenLabelling> written =
            ReadThreeValuedText(exercise.Theory(), WordsAsUtf8(line.Line), error);
        if (!written)
            throw TAnswerError(number, error);
        TAnswerSet set;
        set.Line = number;
        set.In = IdsOf(written->In);
        // Out stays unset unless the line gave the part, which keeps "given but empty" apart from
        // "not given".
        if (written->OutGiven)
            set.Out = IdsOf(written->Out);
        if (written->UndecGiven)
            set.Undec = IdsOf(written->Undec);
        answer.push_back(std::move(set));
    }
    return answer;
}

} // namespace velmora
