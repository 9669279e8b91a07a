uniform sampler2D u_texture;
uniform vec2 resolution;   // of the texture, in pixels
uniform float blurRadius;  // in pixels
uniform float sampleNum;   // along each side of the sampled square
varying vec2 v_texCoord;
varying vec4 v_color;

const int kMostSamples = 15;  // loops need a constant bound

void main() {
  float samples = clamp(floor(sampleNum), 1.0, float(kMostSamples));
  vec2 reach = max(blurRadius, 0.0) / resolution;
  vec4 sum = vec4(0.0);
  float weights = 0.0;
  for (int row = 0; row < kMostSamples; ++row) {
    if (float(row) >= samples) break;
    for (int column = 0; column < kMostSamples; ++column) {
      if (float(column) >= samples) break;
      vec2 offset = (vec2(column, row) + 0.5) / samples * 2.0 - 1.0;  // within -1..1
      float weight = (1.0 - abs(offset.x)) * (1.0 - abs(offset.y));
      sum += texture2D(u_texture, v_texCoord + offset * reach) * weight;
      weights += weight;
    }
  }
  gl_FragColor = sum / weights * v_color;
}
