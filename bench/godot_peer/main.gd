# Places N balloons on a grid 1.8 units apart (as the C++ benchmark does), each with a circle area, a
# sprite and a looping rocking animation, then times frames. Run by bench/balloon_pop_peer.sh.
extends Node2D

const PPU = 108.0
const WARM_UP = 30
const MEASURED = 300
var count = 100
var frames = 0
var started = 0

func _ready():
	for a in OS.get_cmdline_args():
		if a.begins_with("--balloons="):
			count = int(a.split("=")[1])
	var anim = Animation.new()
	anim.length = 3.2
	anim.loop = true
	var track = anim.add_track(Animation.TYPE_VALUE)
	anim.track_set_path(track, ".:rotation_degrees")
	for key in [[0.0, 0.0], [0.8, 5.0], [1.6, 0.0], [2.4, -5.0], [3.2, 0.0]]:
		anim.track_insert_key(track, key[0], key[1])
	var shape = CircleShape2D.new()
	shape.radius = 0.84 * PPU
	var texture = ImageTexture.new()
	var image = Image.new()
	image.create(150, 220, false, Image.FORMAT_RGBA8)
	texture.create_from_image(image)
	var script = load("res://balloon.gd")
	var side = int(ceil(sqrt(count)))
	for i in range(count):
		var balloon = Area2D.new()
		balloon.set_script(script)
		balloon.position = Vector2((i % side - side / 2) * 1.8 * PPU, (i / side - side / 2) * 1.8 * PPU)
		var collision = CollisionShape2D.new()
		collision.shape = shape
		balloon.add_child(collision)
		var sprite = Sprite.new()
		sprite.texture = texture
		balloon.add_child(sprite)
		var player = AnimationPlayer.new()
		balloon.add_child(player)
		player.add_animation("idle", anim)
		player.play("idle")
		add_child(balloon)

func _process(_delta):
	frames += 1
	if frames == WARM_UP:
		started = OS.get_ticks_usec()
	elif frames == WARM_UP + MEASURED:
		var ms = (OS.get_ticks_usec() - started) / 1000.0 / MEASURED
		print("godot3 balloons=%d frame_ms=%.4f" % [count, ms])
		get_tree().quit()
