uniform sampler2D u_texture;
uniform float u_grayPercent;  // 100 is fully gray
varying vec2 v_texCoord;
varying vec4 v_color;

const vec3 kLuminance = vec3(0.299, 0.587, 0.114);

void main() {
  vec4 color = texture2D(u_texture, v_texCoord) * v_color;
  vec3 gray = vec3(dot(color.rgb, kLuminance));
  gl_FragColor = vec4(mix(color.rgb, gray, clamp(u_grayPercent / 100.0, 0.0, 1.0)), color.a);
}
