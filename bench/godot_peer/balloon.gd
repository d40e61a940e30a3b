# A balloon of the popping game: sways left and back, and checks the pointer every frame.
extends Area2D

const PPU = 108.0
var speed = 0.7 * PPU
var dist_move = 1.6 * PPU
var target_pos = Vector2()
var curent_pos = Vector2()

func _ready():
	curent_pos = position
	target_pos = position - Vector2(dist_move, 0)

func _process(delta):
	if position.distance_to(target_pos) >= 0.01 * PPU:
		position = position.move_toward(target_pos, speed * delta)
	else:
		var t = target_pos
		target_pos = curent_pos
		curent_pos = t
	if Input.is_mouse_button_pressed(BUTTON_LEFT):
		var hit = get_world_2d().direct_space_state.intersect_point(get_global_mouse_position(), 1, [], 0x7FFFFFFF, false, true)
		if hit.size() > 0 and hit[0].collider == self:
			queue_free()
