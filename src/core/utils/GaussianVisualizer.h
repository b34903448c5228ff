#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

#include <map>
#include <string>
#include <vector>

namespace platform {
class Random;
}

namespace Orchardy::Scripts::Core::Utils {

// A test drawing of the truncated Gaussian generator: an axis with ticks from
// -1 to 1 and a histogram of fresh samples, in the object's local space. It
// produces the shapes; whatever vector drawing a scene has draws them.
class GaussianVisualizer {
public:
    struct Line {
        platform::Vector3 from, to;
        float thickness;
        platform::Color color;
    };
    struct Label {
        platform::Vector3 position;
        std::string text;
        float size;
    };
    struct Shapes {
        std::vector<Line> lines;
        std::vector<Label> labels;
    };

    // Draws `_sampleCount` new samples, refills `_buckets` and returns the shapes.
    Shapes DrawShapes(platform::Random& random);

    int _sampleCount = 1000;
    float _mean = 0;
    float _standardDeviation = 1;
    int _bucketCount = 10;
    float _histogramOffset = 0.1f;
    float _histogramScale = 3;
    float _truncMin = -1;
    float _truncMax = 1;
    std::map<int, int> _buckets;
};

} // namespace Orchardy::Scripts::Core::Utils
