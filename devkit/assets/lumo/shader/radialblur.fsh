uniform sampler2D u_texture;
uniform int u_strength;  // 0 is sharp, 100 the strongest
varying vec2 v_texCoord;
varying vec4 v_color;

const int kSamples = 12;
const float kLongestStreak = 0.4;  // as a part of the way to the centre

void main() {
  vec2 streak = (vec2(0.5) - v_texCoord) * kLongestStreak * float(u_strength) / 100.0;
  vec4 sum = vec4(0.0);
  for (int i = 0; i < kSamples; ++i) sum += texture2D(u_texture, v_texCoord + streak * float(i) / float(kSamples));
  gl_FragColor = sum / float(kSamples) * v_color;
}
