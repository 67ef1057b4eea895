#include "random_source.h"

RandomSource& ProcessRandomSource() {
    static RandomSourceFor<wealth::Random> source(wealth::processRandom());
    return source;
}
