/*
 * Creates the window's random source on first use, around the process's generator.
 */
#include "random_source.h"

RandomSource& processRandomSource() {
    static RandomSourceFor<wealth::Random> source(wealth::processRandom());
    return source;
}
