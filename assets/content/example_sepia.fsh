precision mediump float;

// The powered-up dinosaur: every texel toned to old-photograph sepia, then tinted by the
// sprite's colour and opacity. Texture and vertex colour are both premultiplied by alpha;
// the toning is linear in the colour, so the result stays premultiplied as well.

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    vec3 sepia = vec3(dot(texel.rgb, vec3(0.393, 0.769, 0.189)),
                      dot(texel.rgb, vec3(0.349, 0.686, 0.168)),
                      dot(texel.rgb, vec3(0.272, 0.534, 0.131)));
    // Bright colours tone past white; a premultiplied colour must not exceed its alpha.
    sepia = min(sepia, vec3(texel.a));
    gl_FragColor = vec4(sepia, texel.a) * v_fragmentColor;
}
