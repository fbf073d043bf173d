#include "platform/anim/BlendTreeWeights.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace platform {

namespace {

constexpr float kOrigin = 1e-5f;  // positions closer to (0, 0) count as the centre
constexpr float kPi = 3.14159265358979f;

void Weights1D(const BlendTree& tree, float x, std::vector<float>& w) {
    const auto& c = tree.children;
    const size_t n = c.size();
    if (x <= c.front().threshold) {
        w.front() = 1;
        return;
    }
    if (x >= c.back().threshold) {
        w.back() = 1;
        return;
    }
    for (size_t i = 1; i < n; ++i) {
        if (x <= c[i].threshold) {
            const float span = c[i].threshold - c[i - 1].threshold;
            const float t = span > 0 ? (x - c[i - 1].threshold) / span : 1.0f;
            w[i - 1] = 1 - t;
            w[i] = t;
            return;
        }
    }
}

float AngleOf(Vector2 v) {
    return std::atan2(v.y, v.x);
}

void WeightsSimpleDirectional(const BlendTree& tree, Vector2 p, std::vector<float>& w) {
    const auto& c = tree.children;
    int centre = -1;
    std::vector<int> dirs;
    for (size_t i = 0; i < c.size(); ++i) {
        if (c[i].position.magnitude() < kOrigin && centre < 0)
            centre = static_cast<int>(i);
        else
            dirs.push_back(static_cast<int>(i));
    }
    if (p.magnitude() < kOrigin || dirs.empty()) {
        const int only = centre >= 0 ? centre : (dirs.empty() ? 0 : dirs.front());
        w[static_cast<size_t>(only)] = 1;
        return;
    }
    std::sort(dirs.begin(), dirs.end(), [&](int a, int b) {
        return AngleOf(c[static_cast<size_t>(a)].position) <
               AngleOf(c[static_cast<size_t>(b)].position);
    });
    // The neighbours a (clockwise of p) and b (counter-clockwise), found by angle.
    const float angle = AngleOf(p);
    size_t k = 0;
    while (k < dirs.size() && AngleOf(c[static_cast<size_t>(dirs[k])].position) <= angle)
        ++k;
    const int a = dirs[(k + dirs.size() - 1) % dirs.size()];
    const int b = dirs[k % dirs.size()];
    const Vector2 pa = c[static_cast<size_t>(a)].position;
    const Vector2 pb = c[static_cast<size_t>(b)].position;
    // p = wa * pa + wb * pb, by Cramer's rule; a single direction or neighbours more than
    // half a turn apart fall back to the nearer one by projection.
    const float det = pa.x * pb.y - pa.y * pb.x;
    float wa = 0, wb = 0;
    if (a != b && det > kOrigin) {
        wa = (p.x * pb.y - p.y * pb.x) / det;
        wb = (pa.x * p.y - pa.y * p.x) / det;
    } else {
        wa = std::max(0.0f, Vector2::Dot(p, pa) / Vector2::Dot(pa, pa));
    }
    wa = std::max(0.0f, wa);
    wb = std::max(0.0f, wb);
    const float sum = wa + wb;
    if (centre >= 0 && sum < 1) {
        w[static_cast<size_t>(centre)] = 1 - sum;
    } else if (sum > 0) {
        wa /= sum;
        wb /= sum;
    } else {
        wa = 1;
    }
    w[static_cast<size_t>(a)] += wa;
    w[static_cast<size_t>(b)] += wb;
}

// Wraps an angle difference into (-pi, pi].
float Wrap(float d) {
    while (d > kPi)
        d -= 2 * kPi;
    while (d <= -kPi)
        d += 2 * kPi;
    return d;
}

// A position in polar form: its distance from the origin and its angle.
struct Polar {
    float radius;
    float angle;
};

// Gradient band influence of child i against child j at p, in polar space.
float Influence(Polar pi, Polar pj, Polar p) {
    constexpr float kAngleWeight = 2.0f;  // how strongly direction counts against distance
    const float mean = (pi.radius + pj.radius) / 2;
    if (mean < kOrigin)
        return 1;
    float angleIJ = 0, angleIP = 0;
    if (pi.radius >= kOrigin && pj.radius >= kOrigin) {
        angleIJ = Wrap(pj.angle - pi.angle);
        angleIP = p.radius >= kOrigin ? Wrap(p.angle - pi.angle) : 0;
    }
    const Vector2 vij{(pj.radius - pi.radius) / mean, angleIJ * kAngleWeight};
    const Vector2 pij{(p.radius - pi.radius) / mean, angleIP * kAngleWeight};
    const float len2 = Vector2::Dot(vij, vij);
    if (len2 < kOrigin)
        return 1;
    return Mathf::Clamp01(1 - Vector2::Dot(pij, vij) / len2);
}

void WeightsFreeform(const BlendTree& tree, Vector2 p, std::vector<float>& w) {
    const auto& c = tree.children;
    // Child angles are worked out once per call rather than once per pair.
    Polar polar[64];
    std::vector<Polar> many;
    Polar* at = polar;
    if (c.size() > std::size(polar)) {
        many.resize(c.size());
        at = many.data();
    }
    for (size_t i = 0; i < c.size(); ++i)
        at[i] = {c[i].position.magnitude(), AngleOf(c[i].position)};
    const Polar pp{p.magnitude(), AngleOf(p)};
    float sum = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        float h = 1;
        for (size_t j = 0; j < c.size() && h > 0; ++j) {
            if (j != i)
                h = std::min(h, Influence(at[i], at[j], pp));
        }
        w[i] = h;
        sum += h;
    }
    if (sum > 0) {
        for (float& v : w)
            v /= sum;
    } else {
        w.front() = 1;
    }
}

}  // namespace

void BlendTreeWeights(const BlendTree& tree, float x, float y, std::vector<float>& weights) {
    weights.assign(tree.children.size(), 0.0f);
    if (tree.children.empty())
        return;
    if (!std::isfinite(x))
        x = 0;
    if (!std::isfinite(y))
        y = 0;
    switch (tree.type) {
        case BlendTreeType::Simple1D:
            Weights1D(tree, x, weights);
            break;
        case BlendTreeType::SimpleDirectional2D:
            WeightsSimpleDirectional(tree, Vector2{x, y}, weights);
            break;
        case BlendTreeType::FreeformDirectional2D:
            WeightsFreeform(tree, Vector2{x, y}, weights);
            break;
    }
}

}  // namespace platform
