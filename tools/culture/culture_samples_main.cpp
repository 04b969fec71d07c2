// Prints what every game language makes of the culture samples (loc/culture_samples.h), as JSON.
#include <cstdio>

#include "loc/culture_samples.h"

int main() {
    std::puts(Rimefold::CultureSamples().c_str());
    return 0;
}
